/*
 * Shows the parts of the current design in a table, with the choices of standard values above it
 * and the coil windings and notes below. Control runs in a loop: a choice calls a setter of the
 * Response_document, and the document's changed signal leads to Show, which sets the controls and
 * rebuilds the table and texts from the state. Show silences the controls meanwhile, so the loop
 * ends there. Copying takes only the row numbers from the table and the contents from the
 * document.
 */
#include "Parts_panel.h"

#include "Build_sheet.h"
#include "Part_notes.h"
#include "Response_document.h"
#include "Response_texts.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {
namespace {

const QString no_value = QStringLiteral("—");

QTableWidget* Make_table(const QFontMetrics& metrics) {
    auto* table = new QTableWidget(0, 4);
    table->setObjectName(QStringLiteral("Parts_table"));
    table->setHorizontalHeaderLabels({QStringLiteral("Деталь"), QStringLiteral("Расчётная"),
                                      QStringLiteral("Стандартная"), QStringLiteral("Ошибка, %")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false); // Tab leaves the table for the next control
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    // The 6 pixels added to the text height recur in the minimum height below; change both
    // together, or six rows no longer fit.
    table->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    // Scrolled sideways, not cut, where the column is narrower than the
    // columns' texts; six rows show beside the header and that scroll bar.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setMinimumHeight(table->horizontalHeader()->sizeHint().height() +
                            6 * (metrics.height() + 6) + 2 * table->frameWidth() +
                            table->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    return table;
}

QComboBox* Make_choice(const char* name, const QStringList& items) {
    auto* choice = new QComboBox;
    choice->setObjectName(QString::fromUtf8(name));
    choice->addItems(items);
    // The width follows the ten characters set below and not the longest item, so a long text such
    // as that of the paired resistors doesn't force the panel wider.
    choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice->setMinimumContentsLength(10);
    return choice;
}

// A capacitor below 1 µF is written in nF, which the main window's two
// decimals of µF would hide; a filter part otherwise as the window shows it.
QString Calculated_text(const Design_part& part, const QString& separator) {
    switch (part.kind) {
    case Component_kind::inductor: // with the resistance of its wire, where simulated
        return Number_text(part.shown, 3, separator) + QStringLiteral(" мГн") +
               (part.wire_resistance > 0
                    ? QStringLiteral(", %1 Ом").arg(Number_text(part.wire_resistance, 2, separator))
                    : QString());
    case Component_kind::resistor:
        return Number_text(part.calculated, 2, separator) + QStringLiteral(" Ом");
    case Component_kind::capacitor:
        break;
    }
    // The unit is chosen by the calculated value even for a filter part: 0.47 µF is written as 470
    // nF, while from 1 µF up a filter part shows its `shown` value.
    if (part.calculated < 1)
        return Number_text(part.calculated * 1000, 2, separator) + QStringLiteral(" нФ");
    return Number_text(part.role == Part_role::filter ? part.shown : part.calculated, 2,
                       separator) +
           QStringLiteral(" мкФ");
}

// Needs part.standard to be set; Cells_of returns earlier when it is not. The hyphen becomes a
// true minus sign in the table cell only, as copied text is made elsewhere.
QString Error_cell(const Design_part& part, const std::string& separator) {
    return QString::fromStdString(
               Error_text(part.standard->Error_percent(part.calculated), separator))
        .replace(QLatin1Char('-'), QStringLiteral("\u2212"));
}

// The cells follow the column order of Make_table's header. The last two start as dashes, which
// stay when no series is chosen and for coils, which get no standard value here.
QStringList Cells_of(const Design_part& part, bool series, const QString& separator) {
    QStringList cells{QString::fromStdString(part.mark), Calculated_text(part, separator), no_value,
                      no_value};
    if (!series || part.kind == Component_kind::inductor)
        return cells;
    const std::string sep = separator.toStdString();
    // A series is chosen but the part has no standard value in it: the third cell says so and the
    // error stays a dash.
    if (!part.standard) {
        cells[2] = QStringLiteral("вне ряда");
        return cells;
    }
    // Coils have already returned, so whatever is not a capacitor here is a resistor.
    const Part_kind kind =
        part.kind == Component_kind::capacitor ? Part_kind::capacitor : Part_kind::resistor;
    cells[2] = QString::fromStdString(Choice_with_unit_text(kind, *part.standard, sep));
    cells[3] = Error_cell(part, sep);
    return cells;
}

// "L1: h 34 мм, l 69,1 м, N 216, d 1,94 мм, провод 0,41 Ом" for each coil
// whose wire is simulated and for the networks' coils, which are wound too.
// Within each of the groups between commas the spaces do not break, so that
// a wrapped line never leaves a unit or a number alone.
QString Coils_text(const Response_state& state) {
    const QString& sep = state.decimal_separator;
    QStringList lines;
    for (const Design_part& part : state.parts) {
        // A filter coil without wire resistance is left out; a coil of another role is listed
        // whenever it has a winding, and then the wire's ohms are added only if above zero.
        if (part.kind != Component_kind::inductor || !part.winding ||
            (part.role == Part_role::filter && part.wire_resistance == 0))
            continue;
        const auto& values = part.winding->values;
        QString line =
            QStringLiteral("%1: h\u00a0%2\u00a0мм, l\u00a0%3\u00a0м, N\u00a0%4, d\u00a0%5\u00a0мм")
                .arg(QString::fromStdString(part.mark), Number_text(values[winding_h], 0, sep),
                     Number_text(values[winding_l], 1, sep), Number_text(values[winding_N], 0, sep),
                     Number_text(values[winding_d], 2, sep));
        if (part.wire_resistance > 0)
            line += QStringLiteral(", провод\u00a0%1\u00a0Ом")
                        .arg(Number_text(part.wire_resistance, 2, sep));
        lines << line;
    }
    return lines.isEmpty() ? QString()
                           : QStringLiteral("Намотка катушек:\n") + lines.join(QLatin1Char('\n'));
}

} // namespace

Parts_panel::Parts_panel(Response_document& document, QWidget* parent)
    : QGroupBox(QStringLiteral("Детали"), parent), document(document) {
    // The order of the items is fixed by the handler below and by Show: index 0 means no series,
    // and index n stands for the E_series value n - 1.
    series_choice = Make_choice("Parts_choice", {QStringLiteral("расчётные"), QStringLiteral("E6"),
                                                 QStringLiteral("E12"), QStringLiteral("E24")});
    // In this box and the next the pair has to be the second item, as the handlers compare the
    // index with 1.
    parallel_choice = Make_choice(
        "Parallel_choice", {QStringLiteral("один конденсатор"), QStringLiteral("два параллельно")});
    resistor_choice = Make_choice("Resistor_choice", {QStringLiteral("один резистор"),
                                                      QStringLiteral("два последовательно")});
    coil_resistance = new QCheckBox(QStringLiteral("Сопротивление &провода катушек"));
    coil_resistance->setObjectName(QStringLiteral("Coil_resistance"));
    table = Make_table(fontMetrics());
    auto* copy = new QAction(QStringLiteral("&Копировать"), table);
    copy->setObjectName(QStringLiteral("Copy_parts"));
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut works only while the table itself has the focus, so it doesn't take the copy
    // key from the selectable labels below.
    copy->setShortcutContext(Qt::WidgetShortcut);
    table->addAction(copy);
    table->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(copy, &QAction::triggered, this, &Parts_panel::Copy_rows);
    // Qt's item views answer the copy key themselves with the current cell's text, so the filter
    // has to see the key press before the table does.
    table->installEventFilter(this);
    coils = new QLabel;
    coils->setObjectName(QStringLiteral("Coil_windings"));
    coils->setWordWrap(true);
    coils->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notes = new QLabel;
    notes->setObjectName(QStringLiteral("Part_notes"));
    notes->setWordWrap(true);
    notes->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* form = new QFormLayout;
    const auto add_row = [form](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption);
        // The buddy lets the letter after & in the caption move the focus to the field.
        label->setBuddy(field);
        form->addRow(label, field);
    };
    add_row(QStringLiteral("&Номиналы:"), series_choice);
    add_row(QStringLiteral("&Конденсатор:"), parallel_choice);
    add_row(QStringLiteral("&Резистор:"), resistor_choice);
    auto* table_label = new QLabel(QStringLiteral("&Таблица деталей:"));
    table_label->setBuddy(table);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(coil_resistance);
    layout->addWidget(table_label);
    layout->addWidget(table, 1);
    layout->addWidget(coils);
    layout->addWidget(notes);

    // Connected only after the boxes are filled: adding the first items moves the index from -1 to
    // 0, and that signal would reach the document as if the user had chosen something.
    connect(series_choice, &QComboBox::currentIndexChanged, this, [this](int index) {
        this->document.Set_series(index == 0 ? std::nullopt
                                             : std::optional(static_cast<E_series>(index - 1)));
    });
    connect(parallel_choice, &QComboBox::currentIndexChanged, this,
            [this](int index) { this->document.Set_capacitor_pairs(index == 1); });
    connect(resistor_choice, &QComboBox::currentIndexChanged, this,
            [this](int index) { this->document.Set_resistor_pairs(index == 1); });
    connect(coil_resistance, &QCheckBox::toggled, this,
            [this](bool on) { this->document.Set_coil_resistance(on); });
    // The constructor itself shows no state; the table stays empty until the document first
    // signals a change or Show is called.
    connect(&document, &Response_document::changed, this, [this] { Show(this->document.State()); });
}

// One selected cell is enough to copy its whole row. The break keeps a row from being listed once
// per selected cell, and the rows come out ascending whatever the order of selection.
QString Parts_panel::Copied_text() const {
    std::vector<std::size_t> rows;
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            if (table->item(row, column) && table->item(row, column)->isSelected()) {
                rows.push_back(static_cast<std::size_t>(row));
                break;
            }
    // The row numbers are passed along with the design's parts, not the cell texts, so the table
    // must keep its rows in the order of those parts; sorting the table would copy the wrong ones.
    return QString::fromStdString(Parts_tsv(Sheet_parts_of(document.Current_design()), rows,
                                            document.State().decimal_separator.toStdString()));
}

bool Parts_panel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        Copy_rows();
        // Returning true stops the event here; otherwise the table would handle the key too and
        // replace the copied rows with a single cell.
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

void Parts_panel::Copy_rows() const {
    QGuiApplication::clipboard()->setText(Copied_text());
}

// The controls are listed as they stand in the panel, from top to bottom.
QList<QWidget*> Parts_panel::Controls() const {
    return {series_choice, parallel_choice, resistor_choice, coil_resistance, table};
}

void Parts_panel::Show(const Response_state& state) {
    {
        // Without the blockers each change below would call a document setter in the middle of
        // showing the state. They end with this block, so the controls answer the user again
        // afterwards.
        const QSignalBlocker quiet_series(series_choice), quiet_parallel(parallel_choice),
            quiet_resistor(resistor_choice), quiet_coils(coil_resistance);
        // Reverses the handler's mapping: E12, the second series, has the value 1 and goes to
        // index 2.
        series_choice->setCurrentIndex(state.series ? static_cast<int>(*state.series) + 1 : 0);
        parallel_choice->setCurrentIndex(state.capacitor_pairs ? 1 : 0);
        resistor_choice->setCurrentIndex(state.resistor_pairs ? 1 : 0);
        coil_resistance->setChecked(state.coil_resistance);
    }
    // The rows are dropped and built anew at every change, so the user's selection in the table is
    // lost with them.
    table->setRowCount(0);
    for (const Design_part& part : state.parts) {
        const QStringList cells = Cells_of(part, state.series.has_value(), state.decimal_separator);
        const int row = table->rowCount();
        table->insertRow(row);
        const QString warnings = Warnings_text(part);
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Every cell of a row carries the same tip, so the purpose and warnings appear
            // wherever the pointer rests in it.
            item->setToolTip(QString::fromStdString(Purpose_text(part)) +
                             (warnings.isEmpty() ? QString() : QLatin1Char('\n') + warnings));
            // The table takes ownership of the item and deletes it when its row is removed.
            table->setItem(row, column, item);
        }
        // Stands after the loop because the row's first item has to exist before it can take an
        // icon.
        if (!warnings.isEmpty()) // a part beyond what a builder can buy and fit
            table->item(row, 0)->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    }
    coils->setText(Coils_text(state));
    // An empty label is hidden so that the layout keeps no gap for it; the notes are treated
    // likewise.
    coils->setVisible(!coils->text().isEmpty());
    notes->setText(Part_notes_text(state.parts, state.decimal_separator));
    notes->setVisible(!notes->text().isEmpty());
}

} // namespace velmora
