/*
 * Pages are plain child widgets known only by their object name. page searches them in order and
 * returns the first match, so with duplicate names the later pages cannot be found by name.
 */
#include "platform/Notebook.h"

Notebook::Notebook(QWidget* parent) : QStackedWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

QWidget* Notebook::addPage(const QString& name) {
    auto* page = new QWidget(this);
    page->setObjectName(name);
    addWidget(page);
    return page;
}

// An unknown name leaves the shown page as it is.
void Notebook::setActivePage(const QString& name) {
    if (QWidget* p = page(name))
        setCurrentWidget(p);
}

QString Notebook::activePage() const {
    const QWidget* p = currentWidget();
    // Empty while no page has been added.
    return p ? p->objectName() : QString();
}

QWidget* Notebook::page(const QString& name) const {
    for (int i = 0; i < count(); ++i)
        if (widget(i)->objectName() == name)
            return widget(i);
    return nullptr;
}
