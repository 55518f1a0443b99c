// The main window's state as the user can reach it: every text and visibility
// the handlers write, taken as a whole so that steps can be compared, and the
// invariants that must hold between any two events.
#pragma once

#include "Calculation.h"
#include "Window_under_test.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <stdexcept>

// Copies what the main window shows into plain maps and judges the copy. Window_state::Of reads
// the widgets once through Window_under_test, so a snapshot taken before an event can still be
// compared with one taken after it. Check_invariants needs a single snapshot and the decimal
// separator: it tests the layout first, then recalculates the circuit on display from the field
// texts and compares the labels with that result. A failed condition goes through Require, which
// throws Broken_invariant with the description as what(), so a check ends at its first failure.
struct Broken_invariant : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline void Require(bool holds, const QString& what) {
    if (!holds)
        throw Broken_invariant(what.toStdString());
}

inline const QStringList fields{"Edit1", "Edit2", "Edit3"};
inline const QStringList captions{"Label5", "Label6", "Label8", "Label9"}; // C1, L1, C3, L3
// Runs parallel to captions and to the results of Circuit_mode and the outcome texts: index i
// means the same result in all of them. The inductances stand at the odd indexes 1 and 3.
inline const QStringList values{"Label_C", "Label_L", "Label_C3", "Label_L3"};
inline const QStringList layout_labels{"Label3", "Label7", "Label10"};
// Two sets of five in the same order, the second for L3. Check_report reaches item k of set n as
// index 5 * n + k, so the order matters.
inline const QStringList winding_labels{"Label_h",    "Label_lprov", "Label_N",        "Label_d",
                                        "Label_m",    "Label_h_L3",  "Label_lprov_L3", "Label_N_L3",
                                        "Label_d_L3", "Label_m_L3"};
inline const QString one_frequency_hint = QStringLiteral("Частота разделения фильтра, Гц");
inline const QString three_way_hint =
    QStringLiteral("Частота разделения низкочастотного звена фильтра, Гц");

struct Window_state {
    QMap<QString, QString> texts;
    QMap<QString, bool> shown;
    QString edit2_hint;
    QString frame;

    static Window_state Of(const Window_under_test& w) {
        // The texts cover fewer labels than the visibility: captions and layout labels are
        // compared by whether they are shown, not by what they read.
        Window_state state;
        for (const QStringList& names : {fields, values, winding_labels})
            for (const QString& name : names)
                state.texts[name] = w.Text(name);
        state.texts["Label_Flag"] = w.Text("Label_Flag");
        for (const QStringList& names : {fields, captions, values, layout_labels, winding_labels})
            for (const QString& name : names)
                state.shown[name] = w.Shown(name);
        state.shown["Label_Flag"] = w.Shown("Label_Flag");
        state.edit2_hint = w.Field("Edit2")->toolTip();
        state.frame = w.Frame_shown();
        return state;
    }

    // The circuit number as text, "0" when no result is on display.
    QString Flag() const { return texts["Label_Flag"]; }
    // The third input field stands for the whole layout; Check_invariants holds the captions and
    // the hint to it.
    bool Three_way() const { return shown["Edit3"]; }
    velmora::Input_texts Inputs() const {
        return {texts["Edit1"].toStdString(), texts["Edit2"].toStdString(),
                texts["Edit3"].toStdString()};
    }
    bool Same_inputs(const Window_state& other) const {
        for (const QString& name : fields)
            if (texts[name] != other.texts[name])
                return false;
        return true;
    }
    // Everything but the winding labels, which a save rewrites.
    bool Same_apart_from_windings(const Window_state& other) const {
        // Works on copies, so neither snapshot loses its winding texts. The visibility of the
        // winding labels is still compared.
        Window_state a = *this, b = other;
        for (const QString& name : winding_labels)
            a.texts.remove(name), b.texts.remove(name);
        return a.texts == b.texts && a.shown == b.shown && a.edit2_hint == b.edit2_hint &&
               a.frame == b.frame;
    }
};

// The invariants of the window state, whatever happened before.
inline void Check_invariants(const Window_state& s, const QString& separator) {
    static const QStringList flags{"0", "1", "2", "3", "4", "5", "6"};
    Require(flags.contains(s.Flag()), "Label_Flag reads " + s.Flag());
    Require(!s.shown["Label_Flag"], "Label_Flag is shown");
    for (const QString& name : winding_labels)
        Require(!s.shown[name], name + " is shown");

    const bool three = s.Three_way();
    Require(s.shown["Label7"] == three && s.shown["Label10"] == three &&
                s.shown["Label3"] == !three,
            "the input captions do not match the input layout");
    Require(s.edit2_hint == (three ? three_way_hint : one_frequency_hint),
            "the hint of Edit2 does not match the input layout");
    // Room for one panel name at most: "Panel2" has six characters, and so has each name from
    // circuit 1 to 6.
    Require(s.frame.size() <= QStringLiteral("Panel2").size(), "frames shown: " + s.frame);
    for (int i = 0; i < 4; ++i)
        Require(!s.shown[values[i]] || s.shown[captions[i]],
                values[i] + " is shown without its caption");

    const int circuit = s.Flag().toInt();
    // Without a result the value labels must be back at "0", and there is no circuit to
    // recalculate, so the check ends here.
    if (circuit == 0) {
        for (const QString& name : values)
            Require(s.texts[name] == "0", name + " reads " + s.texts[name] + " with no result");
        return;
    }
    const velmora::Circuit_mode& mode = velmora::Mode_of_circuit(circuit);
    Require(three == mode.three_way, "the input layout is not that of circuit " + s.Flag());
    // Panels are numbered one above the circuits: circuit 1 has Panel2, circuit 6 has Panel7.
    Require(s.frame == QStringLiteral("Panel%1").arg(circuit + 1),
            "circuit " + s.Flag() + " is on display with frame " + s.frame);
    // Recalculating from the texts now in the fields catches results left over from earlier
    // inputs.
    const auto outcome = velmora::Calculate(circuit, s.Inputs(), separator.toStdString());
    Require(outcome.kind == velmora::Calculation_outcome::Kind::success,
            "circuit " + s.Flag() + " is on display but its inputs do not calculate");
    for (int i = 0; i < 4; ++i) {
        const bool own = mode.results[i];
        Require(s.shown[captions[i]] == own && s.shown[values[i]] == own,
                "circuit " + s.Flag() + " shows the wrong result labels");
        // A result the circuit does not have must be hidden and also read "0", so no number of an
        // earlier circuit stays behind in a hidden label.
        const QString expected = own ? QString::fromStdString(outcome.texts[i]) : "0";
        Require(s.texts[values[i]] == expected,
                values[i] + " reads " + s.texts[values[i]] + " instead of " + expected);
    }
}
