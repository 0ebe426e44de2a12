// Pages with names, one shown at a time.
#pragma once

#include <QStackedWidget>
#include <QString>

class Notebook : public QStackedWidget {
    Q_OBJECT
public:
    explicit Notebook(QWidget* parent = nullptr);

    // Adds a page and returns it, so controls can be placed on it.
    QWidget* addPage(const QString& name);
    void setActivePage(const QString& name);
    QString activePage() const;
    QWidget* page(const QString& name) const;
};
