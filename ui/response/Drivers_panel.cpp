#include "Drivers_panel.h"

#include "Driver_panel.h"
#include "Response_document.h"
#include "Role_settings.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {
namespace {

// Tabs as tall as the page shown: a plain QTabWidget asks room for its
// tallest page, which left an empty band below a shorter one.
class Shown_page_tabs : public QTabWidget {
  public:
    QSize sizeHint() const override { return Fitted(QTabWidget::sizeHint(), &QWidget::sizeHint); }
    QSize minimumSizeHint() const override {
        return Fitted(QTabWidget::minimumSizeHint(), &QWidget::minimumSizeHint);
    }

  private:
    // `hint` with the tallest page's height replaced by the shown page's.
    QSize Fitted(QSize hint, QSize (QWidget::*page_hint)() const) const {
        const QWidget* shown = currentWidget();
        if (shown == nullptr)
            return hint;
        int tallest = 0;
        for (int i = 0; i < count(); ++i)
            tallest = std::max(tallest, (widget(i)->*page_hint)().height());
        hint.setHeight(hint.height() - tallest + (shown->*page_hint)().height());
        return hint;
    }
};

} // namespace

Drivers_panel::Drivers_panel(Response_document& document, User_interaction& interaction,
                             QWidget* parent)
    : QGroupBox(QStringLiteral("&Головки"), parent), document(document) {
    setObjectName(QStringLiteral("Drivers_panel"));
    tabs = new Shown_page_tabs;
    // As tall as it needs; the parts table below takes the height to spare.
    tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    tabs->setObjectName(QStringLiteral("Driver_pages"));
    tabs->setDocumentMode(true);
    tabs->tabBar()->setObjectName(QStringLiteral("Driver_tabs"));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i] = new Driver_panel(document, interaction, i, this);
        pages[i]->hide(); // until the circuit has the driver
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    filled_for = document.State().drivers_circuit; // the pages have just filled their fields
    connect(tabs, &QTabWidget::currentChanged, this, [this] {
        tabs->updateGeometry(); // to the height of the page now shown
        emit pages_changed();
    });
    connect(&document, &Response_document::changed, this, [this] { Show(this->document.State()); });
    Show(document.State());
}

QList<QWidget*> Drivers_panel::Controls() const {
    QList<QWidget*> controls{tabs->tabBar()};
    if (auto* page = qobject_cast<Driver_panel*>(tabs->currentWidget()))
        controls << page->Controls();
    return controls;
}

void Drivers_panel::Fill_fields() {
    for (Driver_panel* page : pages)
        page->Fill_fields();
    filled_for = document.State().drivers_circuit;
}

// A page for each driver of the circuit, named by its role; a page whose
// driver plays another role than before shows that role's settings. The tab
// of a driver with a field that cannot be read in red, as its message is.
void Drivers_panel::Show(const Response_state& state) {
    if (state.drivers_circuit != filled_for) {
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (Role_at(state.drivers_circuit, i) != Role_at(filled_for, i))
                pages[i]->Fill_fields();
        filled_for = state.drivers_circuit;
    }
    setVisible(state.circuit.has_value());
    const int number = state.circuit ? state.circuit->number : 0;
    if (number != pages_for)
        Set_pages(state);
    for (int i = 0; i < tabs->count(); ++i)
        tabs->tabBar()->setTabTextColor(i, state.unread_fields[static_cast<std::size_t>(i)]
                                               ? QColor(0xb0, 0x00, 0x00)
                                               : QColor()); // the style's own
}

void Drivers_panel::Set_pages(const Response_state& state) {
    pages_for = state.circuit ? state.circuit->number : 0;
    const int current = tabs->currentIndex();
    while (tabs->count() > 0)
        tabs->removeTab(0);
    for (std::size_t i = 0; i < state.drivers.size(); ++i) {
        const std::string_view role = Role_label(*Role_at(pages_for, i));
        tabs->addTab(pages[i], QStringLiteral("%1 (%2)").arg(
                                   QString::fromUtf8(state.drivers[i]->mark),
                                   QString::fromUtf8(role.data(), qsizetype(role.size()))));
    }
    tabs->setCurrentIndex(std::min(std::max(current, 0), tabs->count() - 1));
    emit pages_changed();
}

} // namespace velmora
