// The keyboard map dialog: which finger presses which key.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TForm5 : public QDialog {
    Q_OBJECT
public:
    // The owner is the main window: the map stays in front of it while the learner types.
    explicit TForm5(QWidget* owner = nullptr);
    ~TForm5() override;

    QLabel* Image1;
    QPushButton* Button1;

    void Button1Click();

protected:
    void hideEvent(QHideEvent* event) override;
};

// The dialog created at start-up, set while it exists.
extern TForm5* Form5;

// Shows Form5 without making it modal, or brings it to the front when it is shown already.
void showKeyboardMap();
