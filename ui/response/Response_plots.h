// The two plots of the response window in one drawing over one frequency
// axis, their rectangles spanning the same pixels at every size: the levels of
// the drivers above (and of their sum, with more than one driver), the load
// the amplifier sees below (|Z| on the left axis, its phase on the right).
// While a driver has an FRD file, a third plot shows the sound pressure
// (Sound_curves.h), 50 dB high, hatched where a file ends: on the screen in
// place of the levels when chosen (Show_upper), in a picture between them.
// Calculated parts are drawn solid, standard ones dashed. Each plot has its
// legend in a row above it, clear of the curves, wrapped when narrow.
//
// The |Z| axis runs from 0 in an odd number of steps, so that the phase's 0°
// line, drawn as a reference, lies between its grid lines; a load that rises
// beyond 5·R is cut at 5·R (steps of R) and marked "↑" where it leaves the top.
// Further curves may be added to Impedance() on its left axis (each driver's
// own |Z|, and a measured driver's fitted model over it): they take the load's scale and legend,
// and are cut to the plot in a saved SVG with the rest. Items (shaded frequency ranges) are not
// cut: they must keep within the axes' ranges themselves.
#pragma once

#include <qcustomplot.h>

namespace velmora {

class Frequency_ticker;
class Number_ticker;
struct Response_state;

enum class Picture_format { png, svg };
enum class Upper_plot { levels, sound }; // which is shown above the load

class Response_plots : public QCustomPlot {
    Q_OBJECT
  public:
    explicit Response_plots(QWidget* parent = nullptr);

    void Show(const Response_state& state);

    QCPAxisRect* Levels() const { return levels; }
    QCPAxisRect* Impedance() const { return impedance; }
    // The sound pressure plot, drawn while a driver has an FRD file
    // (Sound_shown), and shown when chosen.
    QCPAxisRect* Sound() const { return sound; }
    bool Sound_shown() const { return sound_shown; }
    void Show_upper(Upper_plot plot);
    // Whether the sound's plot also draws the phases of the drivers and the
    // sum on its right axis; taken at the next Show.
    void Set_sound_phase(bool shown);
    Upper_plot Upper() const { return upper; }
    // The legend drawn above an axis rectangle of this drawing.
    QCPLegend* Legend_of(const QCPAxisRect* rect) const;
    // The graphs drawn in an axis rectangle, in the order they were added.
    QList<QCPGraph*> Graphs_of(QCPAxisRect* rect) const;
    // The marks of the load beyond the top of the |Z| axis.
    QList<QCPItemText*> Off_scale_marks() const { return off_scale_marks; }
    // The shaded frequencies that a measured driver's file, ZMA or FRD, does
    // not cover.
    QList<QCPItemRect*> Unmeasured_ranges() const { return unmeasured; }

    // Both plots under `title` on a white ground, as the file's bytes: PNG at
    // twice the size, or SVG with the curves cut to their plots. At least
    // 640 × 600 pixels for the plots, larger when the widget is (with the
    // sound's plot, all three at once, half as high again); the title
    // wraps to their width. Empty when the picture cannot be made.
    QByteArray Picture(Picture_format format, const QString& title);

  protected:
    // Lays out again when the legends or the tick labels, chosen for the size
    // of the last layout, do not suit the size just laid out.
    void updateLayout() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QSharedPointer<Frequency_ticker> Set_up_frequency_axis(QCPAxisRect* rect);
    void Set_up_level_axis();
    void Set_up_load_axes();
    void Set_up_sound_axis();
    void Arrange(bool with_levels, bool with_sound);
    void Arrange_shown();
    void Shade_outside(QCPAxisRect* rect, double low, double high, std::size_t driver);
    void Plot_levels(const Response_state& state, bool standard);
    void Plot_load(const Response_state& state, bool standard);
    void Plot_driver_loads(const Response_state& state);
    void Plot_fitted_loads(const Response_state& state);
    void Shade_unmeasured(const Response_state& state);
    void Scale_load_axis(const Response_state& state);
    void Mark_off_scale(const QCPGraph& load);
    bool Fit_legends();
    bool Tick_labels_stale() const;
    void Lay_out_at(const QSize& size);
    struct Title_block {
        QFont font;
        QRect room; // where it wraps
        int height; // with the space around it
    };
    Title_block Title_for(const QString& title, int width) const;

    QCPAxisRect* levels;
    QCPAxisRect* impedance;
    QCPAxisRect* sound;
    bool sound_shown = false; // a driver has a file
    bool sound_phase = false; // its phases drawn
    Upper_plot upper = Upper_plot::levels;
    QCPLegend* sound_legend;
    QCPLegend* levels_legend;
    QCPLegend* impedance_legend;
    QCPGraph* calculated_load = nullptr;
    QList<QCPItemText*> off_scale_marks;
    QList<QCPItemRect*> unmeasured; // frequencies a measured driver's file does not cover
    QSharedPointer<Frequency_ticker> level_frequencies, sound_frequencies, load_frequencies;
    QSharedPointer<Number_ticker> level_ticker, sound_ticker, sound_phase_ticker, magnitude_ticker,
        phase_ticker;
};

} // namespace velmora
