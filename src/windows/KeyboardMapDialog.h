// The keyboard map dialog: which finger presses which key.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class KeyboardMapDialog : public QDialog {
    Q_OBJECT
public:
    // The owner is the main window: the map stays in front of it while the learner types.
    explicit KeyboardMapDialog(QWidget* owner = nullptr);
    ~KeyboardMapDialog() override;

    QLabel* pictureLabel;
    QPushButton* okButton;

    void onOk();

protected:
    void hideEvent(QHideEvent* event) override;
};

// The dialog created at start-up, set while it exists.
extern KeyboardMapDialog* keyboardMapDialog;

// Shows keyboardMapDialog without making it modal, or brings it to the front when it is shown
// already.
void showKeyboardMap();
