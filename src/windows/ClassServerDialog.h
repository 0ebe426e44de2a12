// "Serwer klasy": where the class server is, whose class this is, and a check of the connection.
#pragma once

#include "classroom/ClassSettings.h"
#include "classroom/ConnectionCheck.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ClassServerDialog : public QDialog {
    Q_OBJECT
public:
    using Check = std::function<ConnectionCheck(const ClassSettings&)>;
    // check runs on a thread of its own: the dialog never waits for the network.
    ClassServerDialog(const ClassSettings& settings, Check check, QWidget* parent = nullptr);
    ~ClassServerDialog() override;

    ClassSettings settings() const;
    // Starts the check; its answer appears in checkResult.
    void onCheck();

    QLineEdit* hostEdit;
    QLineEdit* portEdit;
    QLineEdit* databaseEdit;
    QLineEdit* userEdit;
    QComboBox* sslModeBox;
    QLineEdit* classEdit;
    QPushButton* checkButton;
    QLabel* checkResult;

private:
    void showCheck(const ConnectionCheck& check);

    Check check_;
    // Set while a check runs; the dialog's end does not wait for it.
    std::shared_ptr<bool> alive_;
};
