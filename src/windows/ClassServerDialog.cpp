/*
 * Edits the class server's connection settings and checks them without freezing the window.
 * settings() reads the fields at call time, trimmed. onCheck hands a copy of them and of check_ to
 * a new thread; the answer is queued to the main thread and shown only while the shared alive_
 * flag, cleared by the destructor, is still true.
 */
#include "windows/ClassServerDialog.h"

#include "platform/Guard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {
QLineEdit* field(const QString& text, const QString& placeholder) {
    auto* edit = new QLineEdit(text);
    edit->setPlaceholderText(placeholder);
    return edit;
}
} // namespace

ClassServerDialog::ClassServerDialog(const ClassSettings& settings, Check check, QWidget* parent)
    : QDialog(parent), check_(std::move(check)), alive_(std::make_shared<bool>(true)) {
    setObjectName(QStringLiteral("ClassServerDialog"));
    setWindowTitle(QStringLiteral("Serwer klasy"));
    // An empty field shows which environment variable stands in for it.
    const QString fromEnvironment = QStringLiteral("jak w %1");
    hostEdit = field(settings.host, fromEnvironment.arg(QStringLiteral("PGHOST")));
    portEdit = field(settings.port, fromEnvironment.arg(QStringLiteral("PGPORT")));
    databaseEdit = field(settings.database, fromEnvironment.arg(QStringLiteral("PGDATABASE")));
    userEdit = field(settings.user, fromEnvironment.arg(QStringLiteral("PGUSER")));
    sslModeBox = new QComboBox;
    // The default item carries an empty string, so settings() reports no sslmode at all for it.
    sslModeBox->addItem(QStringLiteral("domyślny"), QString());
    for (const char* mode : {"disable", "allow", "prefer", "require", "verify-ca", "verify-full"})
        sslModeBox->addItem(QString::fromLatin1(mode), QString::fromLatin1(mode));
    // An unknown or empty saved mode gives findData -1, and max picks the default item.
    sslModeBox->setCurrentIndex(std::max(0, sslModeBox->findData(settings.sslmode)));
    classEdit = field(settings.className, QStringLiteral("bez klasy serwer nie jest używany"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Serwer:"), hostEdit);
    form->addRow(QStringLiteral("Po&rt:"), portEdit);
    form->addRow(QStringLiteral("&Baza danych:"), databaseEdit);
    form->addRow(QStringLiteral("&Użytkownik:"), userEdit);
    form->addRow(QStringLiteral("&Tryb SSL:"), sslModeBox);
    form->addRow(QStringLiteral("&Klasa:"), classEdit);

    auto* note = new QLabel(QStringLiteral(
        "Hasła program nie przechowuje: bierze je z pliku ~/.pgpass (albo PGPASSFILE)."));
    note->setWordWrap(true);
    checkButton = new QPushButton(QStringLiteral("Sprawdź &połączenie"));
    checkResult = new QLabel;
    checkResult->setTextFormat(Qt::PlainText);
    checkResult->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(checkButton);
    layout->addWidget(checkResult);
    layout->addWidget(buttons);
    // The width is fixed at 440 while the height follows the layout's hint.
    resize(440, sizeHint().height());

    connect(checkButton, &QPushButton::clicked, this, [this] { guard([this] { onCheck(); }); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The running thread holds its own copy of alive_, so the flag outlives the dialog and a late
// answer sees false.
ClassServerDialog::~ClassServerDialog() {
    *alive_ = false;
}

ClassSettings ClassServerDialog::settings() const {
    ClassSettings s;
    s.host = hostEdit->text().trimmed();
    s.port = portEdit->text().trimmed();
    s.database = databaseEdit->text().trimmed();
    s.user = userEdit->text().trimmed();
    // The item's data, not its text, so "domyślny" becomes an empty string.
    s.sslmode = sslModeBox->currentData().toString();
    s.className = classEdit->text().trimmed();
    return s;
}

void ClassServerDialog::onCheck() {
    // The button stays off until showCheck, so no second check starts while one runs.
    checkButton->setEnabled(false);
    checkResult->setText(QStringLiteral("Sprawdzam…"));
    // The answer comes back through this dialog's event queue, if the dialog is still there.
    QThread* thread = QThread::create([this, alive = alive_, check = check_, s = settings()] {
        const ConnectionCheck result = check(s);
        // Queued to qApp, the lambda runs on the main thread, where the widgets may be touched.
        QMetaObject::invokeMethod(
            qApp,
            [this, alive, result] {
                if (*alive)
                    guard([&] { showCheck(result); });
            },
            Qt::QueuedConnection);
    });
    // The thread object deletes itself once its work ends.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

// Runs on the main thread only, after the check's thread has finished its call.
void ClassServerDialog::showCheck(const ConnectionCheck& check) {
    checkButton->setEnabled(true);
    checkResult->setText(check.message);
}
