/*
 * Checks that Notebook pages are found and shown by name, that the first page added becomes
 * current, and that unknown names or an empty notebook change nothing.
 */
#include "platform/Notebook.h"

#include <gtest/gtest.h>

TEST(Notebook, SwitchesBetweenNamedPages) {
    Notebook book;
    // addPage creates the page widget itself, parented to the notebook, and returns it for the
    // caller to fill.
    QWidget* chart = book.addPage(QStringLiteral("SpeedChart"));
    QWidget* gauge = book.addPage(QStringLiteral("SpeedProgress"));
    ASSERT_NE(chart, gauge);
    EXPECT_EQ(chart->parentWidget(), &book);
    EXPECT_EQ(book.page(QStringLiteral("SpeedProgress")), gauge);
    EXPECT_EQ(book.page(QStringLiteral("Other")), nullptr);

    // The first page added is the one shown.
    EXPECT_EQ(book.activePage(), QStringLiteral("SpeedChart"));
    EXPECT_EQ(book.currentWidget(), chart);

    book.setActivePage(QStringLiteral("SpeedProgress"));
    EXPECT_EQ(book.activePage(), QStringLiteral("SpeedProgress"));
    EXPECT_EQ(book.currentWidget(), gauge);

    // An unknown name changes nothing.
    book.setActivePage(QStringLiteral("Nonexistent"));
    EXPECT_EQ(book.currentWidget(), gauge);

    book.setActivePage(QStringLiteral("SpeedChart"));
    EXPECT_EQ(book.currentWidget(), chart);
}

TEST(Notebook, EmptyNotebookHasNoActivePage) {
    Notebook book;
    EXPECT_EQ(book.activePage(), QString());
    book.setActivePage(QStringLiteral("SpeedChart"));
    EXPECT_EQ(book.currentWidget(), nullptr);
}
