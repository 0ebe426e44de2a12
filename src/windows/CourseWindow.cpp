/*
 * Shows a learner's course progress: a summary, radio buttons choosing the keyboard layer, a
 * painted keyboard picture, and lines for the focused key and the keys to come. setLayer stores
 * layer_ and redraws picture_ through repaint. The mark function there gives no mark for keys not
 * yet taught. An event filter on the picture label turns mouse moves and presses into courseKeyAt
 * lookups at the same fixed width, and the key found shows its figures in keyLabel.
 */
#include "windows/CourseWindow.h"

#include "course/CourseKeyboard.h"
#include "keyboard/KeyGeometry.h"
#include "platform/Cp1250.h"
#include "platform/Guard.h"
#include "windows/WindowFont.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The same width is used to draw and to hit-test, so both agree on every key's rectangle.
constexpr int coursePictureWidth = 560;

int courseKeyboardHeight(const keyb& keyboard) {
    int bottom = 0;
    keyRectangles(keyboard, coursePictureWidth,
                  [&](const KeyRect& r) { bottom = std::max(bottom, r.bottom); });
    // The lowest key edge plus one, kept within 1..2000, so an empty keyboard still yields a valid
    // image one pixel high.
    return std::clamp(bottom + 1, 1, 2000);
}

// The layer a character is typed in, so that the window opens where the focused key is.
KeyLayer layerOf(const keyb& keyboard, char c) {
    // Layers are tried from Plain upward, so a character found on several layers opens on the
    // first. One found on none falls back to Plain.
    for (KeyLayer layer : {KeyLayer::Plain, KeyLayer::Shift, KeyLayer::AltGr, KeyLayer::AltGrShift})
        for (const auto& row : keyboard.rows)
            for (const key& k : row)
                if (layerCharacter(k, layer) == c)
                    return layer;
    return KeyLayer::Plain;
}

QString keysText(const std::string& keys) {
    QStringList shown;
    for (char c : keys)
        shown << (c == ' ' ? QStringLiteral("Spacja") : fromCp1250ForDisplay(std::string(1, c)));
    return shown.join(u' ');
}
} // namespace

CourseWindow::CourseWindow(keyb keyboard, CourseOverview overview, QWidget* parent)
    : QDialog(parent), keyboard_(std::move(keyboard)), overview_(std::move(overview)) {
    setObjectName(QStringLiteral("CourseWindow"));
    setWindowTitle(QStringLiteral("Postęp kursu"));
    // Both flags are cleared only on the window's own copy of the keyboard.
    keyboard_.hidden = false;
    keyboard_.lit = false;

    summaryLabel = new QLabel(
        QStringLiteral("Uczeń: %1\nLekcje kursu: %2, czas ćwiczeń: %3\nCel: %4 znaków na minutę, "
                       "dokładność %5 %")
            .arg(overview_.learner.isEmpty() ? QStringLiteral("—") : overview_.learner,
                 QString::number(overview_.lessonsDone), practisedText(overview_.practisedMs),
                 QString::number(overview_.targetCpm),
                 QString::number(overview_.targetAccuracyPercent)));
    // Plain text, so a learner's name is never read as markup.
    summaryLabel->setTextFormat(Qt::PlainText);

    auto* layerRow = new QHBoxLayout;
    layerRow->addWidget(new QLabel(QStringLiteral("Warstwa:")));
    layers_ = new QButtonGroup(this);
    const std::pair<QString, KeyLayer> layers[] = {
        {QStringLiteral("&Zwykła"), KeyLayer::Plain},
        {QStringLiteral("&Shift"), KeyLayer::Shift},
        {QStringLiteral("&AltGr"), KeyLayer::AltGr},
        {QStringLiteral("AltGr+Shi&ft"), KeyLayer::AltGrShift}};
    for (const auto& [caption, layer] : layers) {
        auto* button = new QRadioButton(caption);
        // The layer's enum value is the button's id, which idClicked hands back to setLayer.
        layers_->addButton(button, int(layer));
        layerRow->addWidget(button);
    }
    layerRow->addStretch();

    pictureLabel_ = new QLabel;
    pictureLabel_->setMouseTracking(true);
    // Mouse tracking delivers moves without a pressed button; the window filters them for the
    // label.
    pictureLabel_->installEventFilter(this);
    keyLabel = new QLabel(QStringLiteral("Wskaż klawisz, aby zobaczyć jego wyniki."));
    keyLabel->setTextFormat(Qt::PlainText);
    const QString focused = overview_.focused
                                ? fromCp1250ForDisplay(std::string(1, *overview_.focused))
                                : QStringLiteral("—");
    focusLabel = new QLabel(QStringLiteral("Ćwiczony klawisz: %1; prognoza: %2")
                                .arg(focused, forecastText(overview_.forecastLessons)));
    focusLabel->setTextFormat(Qt::PlainText);
    comingLabel =
        new QLabel(QStringLiteral("Następne klawisze: %1")
                       .arg(overview_.keysToCome.empty() ? QStringLiteral("—")
                                                         : keysText(overview_.keysToCome)));
    comingLabel->setTextFormat(Qt::PlainText);
    comingLabel->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Zamknij"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summaryLabel);
    layout->addLayout(layerRow);
    layout->addWidget(pictureLabel_);
    layout->addWidget(keyLabel);
    layout->addWidget(focusLabel);
    layout->addWidget(comingLabel);
    layout->addWidget(buttons);

    connect(layers_, &QButtonGroup::idClicked, this,
            [this](int id) { guard([this, id] { setLayer(KeyLayer(id)); }); });
    // Runs after the radio buttons exist, since setLayer checks one of them. The window opens on
    // the focused key's layer, with its figures already shown.
    setLayer(overview_.focused ? layerOf(keyboard_, *overview_.focused) : KeyLayer::Plain);
    if (overview_.focused)
        showKey(*overview_.focused);
}

void CourseWindow::setLayer(KeyLayer layer) {
    layer_ = layer;
    // Checking the button here keeps the radio group in step when the layer is set from code, as
    // the constructor does.
    layers_->button(int(layer))->setChecked(true);
    repaint();
}

void CourseWindow::showKey(char key) {
    // The key is indexed as an unsigned byte, so a key above 127 finds its own entry rather than a
    // negative index.
    keyLabel->setText(keyFiguresText(key, overview_.keys[std::uint8_t(key)]));
}

bool CourseWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pictureLabel_ &&
        (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress)) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // A failure in the lookup goes through guard instead of leaving the event filter.
        guard([&] {
            // Pointing between keys finds nothing and leaves the last figures shown.
            if (const auto c = courseKeyAt(keyboard_, coursePictureWidth, layer_, at.x(), at.y()))
                showKey(*c);
        });
    }
    // Events are always passed on, so the label still gets them.
    return QDialog::eventFilter(watched, event);
}

void CourseWindow::repaint() {
    // The image is rebuilt from scratch on each call, filled white, and the keyboard is painted
    // over it.
    picture_ = QImage(coursePictureWidth, courseKeyboardHeight(keyboard_), QImage::Format_RGB32);
    picture_.fill(toQRgb(clWhite));
    Canvas canvas(&picture_);
    canvas.font.qfont = QFont(keyLabelFontFamily());
    canvas.font.qfont.setPixelSize(formFontPixels);
    // Only taught keys get a mark; the rest get none.
    paintCourseKeyboard(keyboard_, canvas, layer_, [this](char c) -> std::optional<CourseKeyMark> {
        const CourseKeyView& f = overview_.keys[std::uint8_t(c)];
        if (!f.taught)
            return std::nullopt;
        return f.mark;
    });
    // The label shows a pixmap made from picture_, which stays as the member.
    pictureLabel_->setPixmap(QPixmap::fromImage(picture_));
}
