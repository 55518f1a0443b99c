// How long the window "Характеристики фильтра" takes to solve a design again
// and draw it after one field's change, for the three-way filter (8 Ω, 450
// and 3500 Hz) with three real drivers: BA1 by its parameters with a Zobel
// network and a notch, BA2 the same with an L-pad of 3 dB, BA3 measured (a
// ZMA file written here from a tweeter's model) with both networks and an
// L-pad of 6 dB; the coils' wire on and E12 parts chosen, so that the curves
// are solved twice, with calculated and with standard parts.
//
// Each change types one of two values in turn into BA1's Qms, as pasted over
// the field's text. Figures, in ms:
//  window, 400 points  from the edit to the end of the window's next paint:
//                      the document's sweep of 400 frequencies, every panel,
//                      the plots' queued replot and the repaint;
//   of which           until every slot of changed() has returned, and until
//                      the plots' buffers are drawn (afterReplot);
//  document alone      the same change with changed() held back;
//  design, N points    the design library alone: the parts, both networks,
//                      the sweeps and the read-outs by bisection;
//  plots, 500 points   the design solved at 500 frequencies, a Response_state
//                      filled with those curves, Response_plots::Show and the
//                      plots' repaint (the window's own plots; the panels are
//                      not redrawn).
// Then each driver is given an FRD file (1/48 octave, 10 Hz to 40 kHz), BA2's
// without phase so that its minimum phase is derived (once, when it is
// given), and the window's change and the design library with the sound at
// 500 points are measured again.
// Usage: QT_QPA_PLATFORM=offscreen response_replot [CHANGES]   (50 by default)
// Prints the median, the 10th to 90th percentile and the extremes of each.
// Asserts nothing; exits with 1 when the design cannot be set up as above.
#include "Acoustic_response.h"
#include "Calculation.h"
#include "Design_response.h"
#include "Driver_parameters.h"
#include "Filter_response_window.h"
#include "Program_settings.h"
#include "Response_analysis.h"
#include "Response_document.h"
#include "Response_plots.h"
#include "User_interaction.h"
#include "Window_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <functional>
#include <numbers>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A user who picks the file written here and whose every box is a fault of
// the set-up.
class Scripted_user : public velmora::User_interaction {
  public:
    QString file_to_open;
    bool complained = false;

    void Show_message(QWidget*, const QString& text) override { Complain(text); }
    bool Confirm(QWidget*, const QString& text, const QString&) override {
        Complain(text);
        return false;
    }
    void Show_error(QWidget*, const QString& text) override { Complain(text); }
    velmora::Chosen_file Ask_save_file(QWidget*, const velmora::Save_dialog_settings&) override {
        return {};
    }
    QString Ask_open_file_name(QWidget*, const velmora::Open_dialog_settings&) override {
        return file_to_open;
    }
    void Open(const QUrl&) override {}
    void Open_help(const QString&, const QString&) override {}

  private:
    void Complain(const QString& text) {
        std::fprintf(stderr, "response_replot: the window says: %s\n", qPrintable(text));
        complained = true;
    }
};

class No_main_window : public velmora::Main_window_fields {
  public:
    void Enter_and_calculate(int, const QString&, const QString&, const QString&) override {}
};

// A tweeter's impedance by its parameters, as a measuring program writes it,
// 200 Hz to 20 kHz.
QByteArray Tweeter_zma() {
    const velmora::Driver_parameters tweeter{4.8, 0.05, velmora::Resonance{900, 1.1, 2.4}};
    QByteArray text = "* measured tweeter\r\nFreq(Hz)\tZ(ohm)\tPhase(deg)\r\n";
    for (double f = 200; f <= 20000; f *= 1.03) {
        const std::complex<double> z = velmora::Impedance_at(tweeter, f);
        text += QByteArray::number(f, 'f', 3) + '\t' + QByteArray::number(std::abs(z), 'f', 4) +
                '\t' + QByteArray::number(std::arg(z) * 180 / std::numbers::pi, 'f', 3) + "\r\n";
    }
    return text;
}

// What the main window hands over after calculating the three-way filter.
velmora::Shown_circuit Three_way_example() {
    const auto outcome = velmora::Calculate(6, {"8", "450", "3500"}, ",");
    velmora::Shown_circuit shown;
    shown.number = 6;
    shown.impedance = QStringLiteral("8");
    shown.frequency = QStringLiteral("450");
    shown.mf_frequency = QStringLiteral("3500");
    for (std::size_t i = 0; i < shown.values.size(); ++i)
        shown.values[i] = QString::fromStdString(outcome.texts[i]);
    shown.decimal_separator = QStringLiteral(",");
    return shown;
}

// The controls of one driver's page, used as the user would.
class Driver_page {
  public:
    Driver_page(QWidget& window, int driver)
        : page(window.findChild<QWidget*>(QStringLiteral("Driver_panel_BA%1").arg(driver + 1))) {
        if (!page)
            qFatal("the window has no page for BA%d", driver + 1);
    }
    template <class Control> Control* Find(const char* name) const {
        auto* control = page->findChild<Control*>(QString::fromUtf8(name));
        if (!control)
            qFatal("a driver's page has no %s", name);
        return control;
    }
    // As pasted over the field's text: one edit.
    void Type(const char* field, const QString& text) const {
        auto* edit = Find<QLineEdit>(field);
        edit->selectAll();
        edit->insert(text);
    }
    void Choose_model(int model) const { Find<QComboBox>("Model_choice")->setCurrentIndex(model); }
    void Type_parameters(const QStringList& values) const {
        const char* names[] = {"Re", "Le", "fs", "Qes", "Qms"};
        for (int i = 0; i < values.size(); ++i)
            Type(names[i], values[i]);
    }
    void Both_networks() const {
        Find<QCheckBox>("Zobel")->setChecked(true);
        Find<QCheckBox>("Notch")->setChecked(true);
    }
    void L_pad(const QString& decibels) const {
        Find<QComboBox>("Pad_choice")->setCurrentIndex(1);
        Type("Pad_db", decibels);
    }

  private:
    QWidget* page;
};

void Set_up_design(velmora::Filter_response_window& window) {
    const Driver_page woofer(window, 0), mid(window, 1), tweeter(window, 2);
    woofer.Choose_model(1);
    woofer.Type_parameters({"5,6", "0,45", "38", "0,42", "3,1"});
    woofer.Both_networks();
    mid.Choose_model(1);
    mid.Type_parameters({"6", "0,2", "300", "0,8", "4"});
    mid.Both_networks();
    mid.L_pad("3");
    tweeter.Choose_model(2); // the file is asked for at once
    tweeter.Both_networks();
    tweeter.L_pad("6");
    window.findChild<QCheckBox*>(QStringLiteral("Coil_resistance"))->setChecked(true);
    window.findChild<QComboBox*>(QStringLiteral("Parts_choice"))->setCurrentIndex(2); // E12
}

// Whether the document holds the design described at the top.
bool Design_is_complete(const velmora::Response_state& state) {
    using velmora::Part_role;
    int networks = 0, pads = 0;
    for (const velmora::Design_part& part : state.parts) {
        networks += part.role == Part_role::zobel || part.role == Part_role::notch;
        pads += part.role == Part_role::pad_series || part.role == Part_role::pad_parallel;
    }
    const auto& drivers = state.driver_designs;
    return state.circuit && state.drivers.size() == 3 && state.standard && state.coil_resistance &&
           state.series == velmora::E_series::E12 &&
           drivers[2].model.kind == velmora::Driver_model_kind::measured &&
           drivers[2].model.fitted && networks == 3 * 5 && pads == 2 * 2;
}

// Runs the event loop until `watched` has had a paint event; the paint has
// ended when the call that delivered it returns.
class Paint_watch : public QObject {
  public:
    explicit Paint_watch(QWidget& watched) : watched(watched) { watched.installEventFilter(this); }
    void Expect() { painted = false; }
    void Wait() {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!painted && Clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!painted)
            qFatal("the plots were not painted");
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == &watched && event->type() == QEvent::Paint)
            painted = true;
        return false;
    }

  private:
    QWidget& watched;
    bool painted = false;
};

// The quiet between changes, as between a user's keystrokes.
void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(10);
    }
}

struct Spread {
    double median, low, high, least, most; // low and high: the 10th and 90th percentile
};

Spread Spread_of(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double share) {
        return ms[static_cast<std::size_t>(std::lround(share * (ms.size() - 1)))];
    };
    const std::size_t n = ms.size();
    const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    return {median, at(0.1), at(0.9), ms.front(), ms.back()};
}

void Print(const char* what, const std::vector<double>& ms) {
    const Spread s = Spread_of(ms);
    std::printf("  %-34s %7.2f %7.2f-%-7.2f %7.2f-%.2f\n", what, s.median, s.low, s.high, s.least,
                s.most);
}

// The design's curves and read-outs, solved as the document solves them.
struct Solved {
    std::vector<velmora::Design_part> parts;
    velmora::Response_curves calculated;
    std::optional<velmora::Response_curves> standard;
    velmora::Readouts calculated_readouts, standard_readouts;
};

velmora::Readouts Readouts_of(const velmora::Design_network& network,
                              const velmora::Response_curves& curves, std::size_t drivers) {
    const velmora::Response_function at = [&network](double f) { return network.At(f); };
    velmora::Readouts readouts;
    if (drivers == 1)
        readouts.half_power = velmora::Half_power_frequency(curves, at);
    for (std::size_t i = 1; i < drivers; ++i)
        readouts.crossings.push_back(velmora::First_crossing(curves, at, i - 1));
    return readouts;
}

Solved Solve(const velmora::Design& design, const std::vector<double>& frequencies) {
    Solved solved;
    const std::size_t drivers = velmora::Driver_count(design);
    solved.parts = velmora::Parts_of(design);
    const auto sweep = [&](const velmora::Design_network& network) {
        return velmora::Sweep([&network](double f) { return network.At(f); }, frequencies);
    };
    const velmora::Design_network calculated(design, solved.parts, false);
    solved.calculated = sweep(calculated);
    solved.calculated_readouts = Readouts_of(calculated, solved.calculated, drivers);
    if (design.parts.series) {
        const velmora::Design_network standard(design, solved.parts, true);
        solved.standard = sweep(standard);
        solved.standard_readouts = Readouts_of(standard, *solved.standard, drivers);
    }
    return solved;
}

std::vector<double> Plotted_frequencies(int count) {
    return velmora::Log_spaced_frequencies(10, 40000, count);
}

const QString qms_values[] = {QStringLiteral("3,1"), QStringLiteral("3,3")};

struct Window_figures {
    std::vector<double> total, handled, replot_begun, replotted;
};

// Types BA1's Qms `changes` times and follows each change to the end of the
// window's next paint.
Window_figures Measure_window(velmora::Filter_response_window& window,
                              velmora::Response_plots& plots, int changes) {
    const Driver_page woofer(window, 0);
    Paint_watch watch(plots);
    Clock::time_point slots_done, replot_begun, replotted;
    const auto after_slots =
        QObject::connect(&window.Document(), &velmora::Response_document::changed,
                         [&] { slots_done = Clock::now(); });
    const auto before_replot =
        QObject::connect(&plots, &QCustomPlot::beforeReplot, [&] { replot_begun = Clock::now(); });
    const auto after_replot =
        QObject::connect(&plots, &QCustomPlot::afterReplot, [&] { replotted = Clock::now(); });
    Window_figures figures;
    for (int i = 0; i < changes; ++i) {
        Settle();
        watch.Expect();
        const auto start = Clock::now();
        woofer.Type("Qms", qms_values[(i + 1) % 2]);
        watch.Wait();
        const auto end = Clock::now();
        figures.total.push_back(Ms_between(start, end));
        figures.handled.push_back(Ms_between(start, slots_done));
        figures.replot_begun.push_back(Ms_between(start, replot_begun));
        figures.replotted.push_back(Ms_between(start, replotted));
    }
    QObject::disconnect(after_slots);
    QObject::disconnect(before_replot);
    QObject::disconnect(after_replot);
    return figures;
}

// The same change made in the document with changed() held back: its
// Recompute alone.
std::vector<double> Measure_document(velmora::Response_document& document, int changes) {
    velmora::Driver_design woofer = document.State().driver_designs[0];
    std::vector<double> ms;
    for (int i = 0; i < changes; ++i) {
        woofer.model.parameters.resonance->qms = i % 2 ? 3.1 : 3.3;
        const QSignalBlocker quiet(&document);
        const auto start = Clock::now();
        document.Set_driver(0, woofer);
        ms.push_back(Ms_between(start, Clock::now()));
    }
    return ms;
}

// The design library: the curves and read-outs and, `with_sound`, the
// sound's sweep and analysis at the same frequencies.
std::vector<double> Measure_design(velmora::Design design, int points, int changes,
                                   bool with_sound = false) {
    const std::vector<double> frequencies = Plotted_frequencies(points);
    std::vector<double> ms;
    for (int i = 0; i < changes; ++i) {
        design.drivers[0].model.parameters.resonance->qms = i % 2 ? 3.1 : 3.3;
        const auto start = Clock::now();
        const Solved solved = Solve(design, frequencies);
        std::optional<velmora::Acoustic_analysis> analysis;
        if (with_sound) {
            const velmora::Design_network network(design, solved.parts, false);
            const velmora::Acoustic_response response(design, network);
            analysis = velmora::Analyse(response, velmora::Acoustic_sweep(response, frequencies));
        }
        ms.push_back(Ms_between(start, Clock::now()));
        if (solved.calculated.size() != frequencies.size() ||
            (with_sound && !analysis->sum_deviation_db))
            qFatal("the design was not solved at every frequency");
    }
    return ms;
}

// The design solved at `points` frequencies and shown in the window's plots,
// to the end of their repaint.
std::vector<double> Measure_plots(const velmora::Response_document& document,
                                  velmora::Response_plots& plots, int points, int changes) {
    const std::vector<double> frequencies = Plotted_frequencies(points);
    velmora::Design design = document.Current_design();
    velmora::Response_state state = document.State();
    Paint_watch watch(plots);
    std::vector<double> ms;
    for (int i = 0; i < changes; ++i) {
        design.drivers[0].model.parameters.resonance->qms = i % 2 ? 3.1 : 3.3;
        Settle();
        watch.Expect();
        const auto start = Clock::now();
        Solved solved = Solve(design, frequencies);
        state.driver_designs = design.drivers;
        state.parts = std::move(solved.parts);
        state.calculated = std::move(solved.calculated);
        state.standard = std::move(solved.standard);
        state.calculated_readouts = std::move(solved.calculated_readouts);
        state.standard_readouts = std::move(solved.standard_readouts);
        plots.Show(state);
        watch.Wait();
        ms.push_back(Ms_between(start, Clock::now()));
    }
    return ms;
}

// A driver's pressure over 10 Hz to 40 kHz: 88 dB through a second-order
// high-pass at `low` and a first-order low-pass at `high`, with its phase
// where `with_phase`.
velmora::Measured_response Frd_of(double low, double high, bool with_phase) {
    velmora::Measured_response response;
    response.measured_phase = with_phase;
    for (double f = 10; f <= 40000; f *= std::pow(2.0, 1.0 / 48)) {
        const std::complex<double> s_low(0, f / low), s_high(0, f / high);
        const std::complex<double> h =
            s_low * s_low / (s_low * s_low + std::sqrt(2.0) * s_low + 1.0) / (1.0 + s_high);
        response.samples.push_back({f, 88 + 20 * std::log10(std::abs(h)),
                                    with_phase ? std::arg(h) * 180 / std::numbers::pi : 0});
    }
    return response;
}

void Give_each_driver_a_file(velmora::Response_document& document) {
    const struct {
        double low, high;
        bool with_phase;
    } files[] = {{40, 2000, true}, {200, 8000, false}, {1500, 30000, true}};
    for (std::size_t driver = 0; driver < 3; ++driver) {
        velmora::Driver_design design = document.State().driver_designs[driver];
        design.acoustics.frd =
            Frd_of(files[driver].low, files[driver].high, files[driver].with_phase);
        design.acoustics.file_name = "BA" + std::to_string(driver + 1) + ".frd";
        velmora::Prepare_acoustics(design.acoustics);
        document.Set_driver(driver, design);
    }
}

void Show_and_wait(QWidget& window, velmora::Response_plots& plots) {
    Paint_watch watch(plots);
    watch.Expect();
    window.show();
    watch.Wait();
    Settle();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int changes = argc > 1 ? std::max(2, std::atoi(argv[1])) : 50;
    constexpr int warm_up = 5;
    QApplication::setStyle(new velmora::Application_style);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    const QTemporaryDir folder; // the settings and the measured file: the bench's own
    velmora::Use_settings_file(folder.filePath(QStringLiteral("Velmora.conf")));
    QFile zma(folder.filePath(QStringLiteral("tweeter.zma")));
    if (!zma.open(QIODevice::WriteOnly) || zma.write(Tweeter_zma()) < 0 || !zma.flush())
        qFatal("cannot write the measured file");

    Scripted_user user;
    user.file_to_open = zma.fileName();
    No_main_window fields;
    velmora::Filter_response_window window(user, fields);
    auto* plots = window.findChild<velmora::Response_plots*>();
    window.Follow(Three_way_example());
    Show_and_wait(window, *plots);
    Set_up_design(window);
    Settle();
    const velmora::Response_state& state = window.Document().State();
    if (user.complained || !Design_is_complete(state)) {
        std::fprintf(stderr, "response_replot: the design could not be set up\n");
        return 1;
    }

    Measure_window(window, *plots, warm_up);
    const Window_figures in_window = Measure_window(window, *plots, changes);
    const auto document_alone = Measure_document(window.Document(), changes);
    const velmora::Design design = window.Document().Current_design();
    const auto design_400 = Measure_design(design, 400, changes);
    const auto design_500 = Measure_design(design, 500, changes);
    Measure_plots(window.Document(), *plots, 500, warm_up);
    const auto plots_500 = Measure_plots(window.Document(), *plots, 500, changes);

    std::printf("Re-solve and re-plot after one field's change, three-way filter with three "
                "real drivers,\nnetworks, pads, coils' wire and E12 parts (%zu parts); "
                "%d changes, offscreen,\nplots %d×%d px. Times in ms:\n",
                state.parts.size(), changes, plots->width(), plots->height());
    std::printf("  %-34s %7s %-15s %s\n", "", "median", "10-90 %", "min-max");
    Print("window, 400 points: to the paint", in_window.total);
    Print("  of which changed() handled", in_window.handled);
    Print("  of which plots' replot begun", in_window.replot_begun);
    Print("  of which plots' buffers drawn", in_window.replotted);
    Print("document alone, 400 points", document_alone);
    Print("design library, 400 points", design_400);
    Print("design library, 500 points", design_500);
    Print("500 points: solved, Show, painted", plots_500);

    Give_each_driver_a_file(window.Document());
    Settle();
    if (user.complained || window.Document().State().sound.empty()) {
        std::fprintf(stderr, "response_replot: the drivers' files could not be given\n");
        return 1;
    }
    Measure_window(window, *plots, warm_up);
    const Window_figures with_sound = Measure_window(window, *plots, changes);
    const auto sound_500 = Measure_design(window.Document().Current_design(), 500, changes, true);
    std::printf("The same with an FRD file on each driver (BA2's minimum phase derived once):\n");
    Print("window, 400 points: to the paint", with_sound.total);
    Print("design library and sound, 500 points", sound_500);
    return 0;
}
