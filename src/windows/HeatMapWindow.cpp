/*
 * Shows the keyboard coloured key by key by the learner's errors or mean time, for one of four
 * layers, over the newest n exercises or all of them. The constructor builds two radio groups and
 * a spin box, and each of them calls setLayer, setMeasure or setLastExercises through guard. A
 * change of layer or measure only redraws from the cached keys_. A change of the exercise count
 * goes through refresh, which asks source_ for new summaries before redrawing. repaint rebuilds
 * picture_ whole and hands it to the label each time.
 */
#include "windows/HeatMapWindow.h"

#include "keyboard/KeyGeometry.h"
#include "platform/Guard.h"
#include "windows/WindowFont.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The keys are laid out to this width, and the legend is drawn below them in the same image.
constexpr int pictureWidth = 560;
constexpr int legendGap = 14;
constexpr int legendHeight = 44;

// Takes the lowest bottom edge of any key laid out at pictureWidth and adds one so that the edge
// row lies inside the image; for example a bottom of 239 gives 240 rows. With no keys the result
// is 1. The clamp keeps it to 0..2000.
int keyboardHeight(const keyb& keyboard) {
    int bottom = 0;
    keyRectangles(keyboard, pictureWidth,
                  [&](const KeyRect& r) { bottom = std::max(bottom, r.bottom); });
    return std::clamp(bottom + 1, 0, 2000);
}

// The button's group id is the enum value, so the id that idClicked reports casts straight back to
// KeyLayer or HeatMeasure. The button is returned so that the caller can check the default.
QRadioButton* radio(QButtonGroup* group, QHBoxLayout* row, const QString& caption, int id) {
    auto* button = new QRadioButton(caption);
    group->addButton(button, id);
    row->addWidget(button);
    return button;
}
} // namespace

HeatMapWindow::HeatMapWindow(keyb keyboard, KeySource keys, QWidget* parent)
    : QDialog(parent), keyboard_(std::move(keyboard)), source_(std::move(keys)) {
    setObjectName(QStringLiteral("HeatMapWindow"));
    setWindowTitle(QStringLiteral("Mapa błędów"));
    // These are set on the window's own copy: keyboard was taken by value, so the caller's keyb is
    // untouched.
    keyboard_.hidden = false;
    keyboard_.lit = false;

    auto* layerRow = new QHBoxLayout;
    layerRow->addWidget(new QLabel(QStringLiteral("Warstwa:")));
    layers_ = new QButtonGroup(this);
    // Checked to match the default layer_, Plain.
    radio(layers_, layerRow, QStringLiteral("&Zwykła"), int(KeyLayer::Plain))->setChecked(true);
    radio(layers_, layerRow, QStringLiteral("&Shift"), int(KeyLayer::Shift));
    radio(layers_, layerRow, QStringLiteral("&AltGr"), int(KeyLayer::AltGr));
    radio(layers_, layerRow, QStringLiteral("AltGr+Shi&ft"), int(KeyLayer::AltGrShift));
    layerRow->addStretch();

    auto* measureRow = new QHBoxLayout;
    measureRow->addWidget(new QLabel(QStringLiteral("Kolor:")));
    measures_ = new QButtonGroup(this);
    // Checked to match the default measure_, Errors.
    radio(measures_, measureRow, QStringLiteral("&Błędy"), int(HeatMeasure::Errors))
        ->setChecked(true);
    radio(measures_, measureRow, QStringLiteral("Średni &czas"), int(HeatMeasure::Time));
    measureRow->addSpacing(24);
    lastLabel_ = new QLabel(QStringLiteral("&Ostatnie ćwiczenia:"));
    lastExercises_ = new QSpinBox;
    // At 0 the box shows "wszystkie" instead of a number, matching KeySource, where 0 means all
    // exercises.
    lastExercises_->setRange(0, 100000);
    lastExercises_->setSpecialValueText(QStringLiteral("wszystkie"));
    lastLabel_->setBuddy(lastExercises_);
    measureRow->addWidget(lastLabel_);
    measureRow->addWidget(lastExercises_);
    measureRow->addStretch();

    pictureLabel_ = new QLabel;
    pictureLabel_->setAlignment(Qt::AlignCenter);

    auto* buttons = new QDialogButtonBox;
    QPushButton* close =
        buttons->addButton(QStringLiteral("Zamknij"), QDialogButtonBox::RejectRole);
    // Keeps Enter, pressed in the spin box, from pressing Zamknij.
    close->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(layerRow);
    layout->addLayout(measureRow);
    layout->addWidget(pictureLabel_);
    layout->addWidget(buttons);

    connect(layers_, &QButtonGroup::idClicked, this,
            [this](int id) { guard([&] { setLayer(KeyLayer(id)); }); });
    connect(measures_, &QButtonGroup::idClicked, this,
            [this](int id) { guard([&] { setMeasure(HeatMeasure(id)); }); });
    // valueChanged fires for the learner's edits and also for setValue called from
    // setLastExercises.
    connect(lastExercises_, &QSpinBox::valueChanged, this,
            [this](int n) { guard([&] { setLastExercises(n); }); });
    // The spin box still holds 0 here, so the first picture sums all exercises.
    refresh();
}

// keys_ is reused: the summaries are not read again, and only the picture is redrawn for the new
// layer. Checking the button keeps the radios in step when the call comes from code.
void HeatMapWindow::setLayer(KeyLayer layer) {
    layer_ = layer;
    layers_->button(int(layer))->setChecked(true);
    repaint();
}

void HeatMapWindow::setMeasure(HeatMeasure measure) {
    measure_ = measure;
    measures_->button(int(measure))->setChecked(true);
    repaint();
}

// If the value is new, setValue emits valueChanged, which re-enters with the box's value and
// refreshes there, so summaries are read once. An n out of range is clamped by the box first:
// 200000 comes back as 100000. A value equal to the current one refreshes directly.
void HeatMapWindow::setLastExercises(int n) {
    if (lastExercises_->value() != n) {
        // valueChanged brings us back here.
        lastExercises_->setValue(n);
        return;
    }
    refresh();
}

// Hides the count control for good. The buddy is cleared so the label's mnemonic no longer points
// at a hidden box, and plain text format keeps the span from being read as rich text. keys_ is
// left as last read.
void HeatMapWindow::fixSpan(const QString& span) {
    lastExercises_->hide();
    lastLabel_->setBuddy(nullptr);
    lastLabel_->setTextFormat(Qt::PlainText);
    lastLabel_->setText(QStringLiteral("Okres: ") + span);
}

// The spin box value goes to source_ as is, so 0 asks for all exercises.
void HeatMapWindow::refresh() {
    keys_ = source_(lastExercises_->value());
    repaint();
}

void HeatMapWindow::repaint() {
    const int keysHeight = keyboardHeight(keyboard_);
    // The height is the keys, a 14 px gap and a 44 px legend: keys 240 high give a picture 298
    // high.
    picture_ = QImage(pictureWidth, keysHeight + legendGap + legendHeight, QImage::Format_RGB32);
    picture_.fill(toQRgb(clWhite));
    Canvas canvas(&picture_);
    canvas.font.qfont = QFont(keyLabelFontFamily());
    canvas.font.qfont.setPixelSize(formFontPixels);
    // Scaled to the keys of the layer shown: the worst of them takes the last colour.
    const HeatScale scale = heatScale(keyboard_, keys_, layer_, measure_);
    // The same scale goes to the map and to the legend, so their colours agree.
    paintHeatMap(keyboard_, canvas, keys_, layer_, measure_, scale);
    paintHeatLegend(canvas, keysHeight + legendGap, measure_, scale);
    pictureLabel_->setPixmap(QPixmap::fromImage(picture_));
}
