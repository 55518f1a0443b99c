/*
 * Shows the calculated circuit with its recommended polarity and lets the user reverse the drivers
 * after the first. Show runs once at construction and again on each change of the document; a
 * ticked box goes the other way through Set_reversed, whose recomputation brings Show back. Box i
 * stands for driver i + 1, as the first driver has no box. With no circuit the number is 0 and the
 * whole group hides.
 */
#include "Polarity_panel.h"

#include "Circuit_schematic.h"
#include "Response_document.h"
#include "Response_texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velmora {

QString Polarity_advice(const Response_state& state) {
    if (state.drivers.size() < 2)
        return QString();
    QStringList reversed;
    // The flags and the drivers share their index, so the names come out in driver order; two of
    // them are joined as "X и Y".
    for (std::size_t i = 0; i < state.drivers.size(); ++i)
        if (state.recommended[i])
            reversed << Driver_name(*state.drivers[i]);
    if (reversed.isEmpty())
        return QStringLiteral("Сумма ровная при любой полярности головок.");
    return QStringLiteral("Справка рекомендует включить %1 в обратной полярности: так сумма "
                          "ровная. Окно открывается с этой полярностью.")
        .arg(reversed.join(QStringLiteral(" и ")));
}

Polarity_panel::Polarity_panel(Response_document& document, QWidget* parent)
    : QGroupBox(QStringLiteral("Полярность головок"), parent), document(document) {
    schematic = new Circuit_schematic;
    advice = new QLabel;
    advice->setObjectName(QStringLiteral("Polarity_advice"));
    advice->setWordWrap(true);
    box_layout = new QVBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(schematic);
    layout->addWidget(advice);
    layout->addLayout(box_layout);
    connect(&document, &Response_document::changed, this, [this] { Show(this->document.State()); });
    Show(document.State());
}

void Polarity_panel::Show(const Response_state& state) {
    const int number = state.circuit ? state.circuit->number : 0;
    schematic->Show_circuit(number);
    schematic->setVisible(number != 0);
    advice->setText(Polarity_advice(state));
    advice->setVisible(!advice->text().isEmpty());
    // Boxes are remade only for another circuit number, so a tick or a driver edit leaves the
    // existing boxes and their focus in place.
    if (number != boxes_for)
        Rebuild_boxes(state);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Without the blocker a tick set from here would call Set_reversed, which records it as
        // the choice for this circuit and recomputes in the middle of showing.
        const QSignalBlocker quiet(boxes[i]);
        boxes[i]->setChecked(state.reversed[i + 1]);
    }
    setVisible(number != 0);
}

// "Обратная полярность BA&2 (ВЧ)": the driver's digit is the box's key.
void Polarity_panel::Rebuild_boxes(const Response_state& state) {
    for (QCheckBox* box : boxes)
        delete box;
    boxes.clear();
    boxes_for = state.circuit ? state.circuit->number : 0;
    for (std::size_t i = 1; i < state.drivers.size(); ++i) {
        QString name = Driver_name(*state.drivers[i]);
        name.insert(2, QLatin1Char('&'));
        auto* box = new QCheckBox(QStringLiteral("Обратная полярность ") + name);
        box->setObjectName(QStringLiteral("Reverse_") + QString::fromUtf8(state.drivers[i]->mark));
        connect(box, &QCheckBox::toggled, this,
                [this, i](bool checked) { document.Set_reversed(i, checked); });
        box_layout->addWidget(box);
        boxes.push_back(box);
    }
    emit boxes_rebuilt();
}

} // namespace velmora
