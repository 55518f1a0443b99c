#include "Parts_panel.h"

#include "Response_document.h"
#include "Response_texts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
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
    table->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setMinimumHeight(7 * (metrics.height() + 6) + 8);
    return table;
}

// A capacitor below 1 µF is shown in nF from its unrounded value, which the
// main window's two decimals of µF would hide; others as the window shows them.
QString Calculated_text(const Part_entry& part, const QString& separator) {
    if (part.element->kind == Element_kind::inductor)
        return Number_text(part.shown, 3, separator) + QStringLiteral(" мГн");
    if (part.unrounded < 1)
        return Number_text(part.unrounded * 1000, 2, separator) + QStringLiteral(" нФ");
    return Number_text(part.shown, 2, separator) + QStringLiteral(" мкФ");
}

QStringList Cells_of(const Part_entry& part, bool series, const QString& separator) {
    QStringList cells{QString::fromUtf8(part.element->mark), Calculated_text(part, separator),
                      no_value, no_value};
    if (!series || part.element->kind != Element_kind::capacitor)
        return cells;
    const std::string sep = separator.toStdString();
    if (part.choice) {
        cells[2] =
            QString::fromStdString(Choice_with_unit_text(Part_kind::capacitor, *part.choice, sep));
        cells[3] =
            QString::fromStdString(Error_text(part.choice->Error_percent(part.unrounded), sep))
                .replace(QLatin1Char('-'), QStringLiteral("\u2212"));
    } else {
        cells[2] = QStringLiteral("вне ряда");
    }
    return cells;
}

} // namespace

Parts_panel::Parts_panel(Response_document& document, QWidget* parent)
    : QGroupBox(QStringLiteral("Детали"), parent), document(document) {
    series_choice = new QComboBox;
    series_choice->setObjectName(QStringLiteral("Parts_choice"));
    series_choice->addItems({QStringLiteral("расчётные"), QStringLiteral("E6"),
                             QStringLiteral("E12"), QStringLiteral("E24")});
    parallel_choice = new QComboBox;
    parallel_choice->setObjectName(QStringLiteral("Parallel_choice"));
    parallel_choice->addItems(
        {QStringLiteral("один конденсатор"), QStringLiteral("два параллельно")});
    table = Make_table(fontMetrics());

    auto* form = new QFormLayout;
    auto* series_label = new QLabel(QStringLiteral("&Номиналы:"));
    series_label->setBuddy(series_choice);
    form->addRow(series_label, series_choice);
    auto* parallel_label = new QLabel(QStringLiteral("&Конденсатор:"));
    parallel_label->setBuddy(parallel_choice);
    form->addRow(parallel_label, parallel_choice);
    auto* table_label = new QLabel(QStringLiteral("&Таблица деталей:"));
    table_label->setBuddy(table);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(table_label);
    layout->addWidget(table);

    connect(series_choice, &QComboBox::currentIndexChanged, this, [this](int index) {
        this->document.Set_series(index == 0 ? std::nullopt
                                             : std::optional(static_cast<E_series>(index - 1)));
    });
    connect(parallel_choice, &QComboBox::currentIndexChanged, this,
            [this](int index) { this->document.Set_capacitor_pairs(index == 1); });
    connect(&document, &Response_document::changed, this, [this] { Show(this->document.State()); });
}

void Parts_panel::Show(const Response_state& state) {
    table->setRowCount(0);
    for (const Part_entry& part : state.parts) {
        const QStringList cells = Cells_of(part, state.series.has_value(), state.decimal_separator);
        const int row = table->rowCount();
        table->insertRow(row);
        for (int column = 0; column < cells.size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

} // namespace velmora
