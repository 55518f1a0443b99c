// The acoustic part of a driver's page: its FRD file, the shift of its
// sensitivity, its offset along the axis, the phase taken with the file and
// the level's tails for the minimum phase, and the baffle step. Folded to
// one row until opened; open whenever it is filled for a driver with a file.
// Fields take a comma or a point, as the rest of the page.
#pragma once

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace velmora {

struct Driver_acoustics;
struct Unread_field;

class Driver_sound_box : public QWidget {
    Q_OBJECT
  public:
    explicit Driver_sound_box(QWidget* parent = nullptr);

    // The controls in reading order, the folded ones included.
    QList<QWidget*> Controls() const;
    // Fills the fields and choices from `acoustics`, and opens the box when
    // it has a file.
    void Fill(const Driver_acoustics& acoustics, const QString& separator);
    // Opens the box or folds it to its one row.
    void Open(bool open);
    // Shows the file's name and whether its phase can be chosen.
    void Show(const Driver_acoustics& acoustics);
    // Reads the fields and choices into `acoustics`: the first field that
    // cannot be used, `acoustics` then left as it was. The file itself is not
    // touched.
    std::optional<Unread_field> Read(Driver_acoustics& acoustics) const;

    // What the page says of a field Read refused: "Поле «смещение»: введите
    // число, например 25." for a text that is not a number, else the rule
    // the value breaks, which names the field itself.
    static QString Problem_text(const Unread_field& unread);

  signals:
    void edited();      // a field or a choice, by the user
    void file_wanted(); // the FRD button was pressed

  private:
    enum Field { shift, offset, low_tail, high_tail, width, field_count };
    QLineEdit* Make_field(Field field);

    QToolButton* toggle;
    QWidget* box;
    QPushButton* file_button;
    QLabel* file_name;
    QComboBox* phase_choice;
    QLabel* phase_note;
    QCheckBox* baffle;
    QLineEdit* fields[field_count]{};
    QLabel* captions[field_count]{};
};

} // namespace velmora
