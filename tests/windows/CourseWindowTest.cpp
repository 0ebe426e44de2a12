// The course view paints each key by its state and tells the figures of the key under the
// mouse; the learners dialog acts on the store through its actions and shows names literally.
#include "windows/CourseWindow.h"
#include "ShippedLayout.h"
#include "keyboard/KeyGeometry.h"
#include "platform/MessageBox.h"
#include "windows/CourseKeysDialog.h"
#include "windows/LearnersDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
struct KeyPixels {
    TColor edge;       // the frame, half-way down the left edge
    TColor face;       // inside the face, left of the label
    bool framedInBlue; // the focus frame's colour inside the face's edge
};

// Walks every key rectangle laid out for the picture's width and samples the key whose name
// matches; with no match, edge and face stay −1 and framedInBlue stays false. The frame test looks
// 1 pixel in at mid-height, the edge sample is the left column itself, and the face sample is 3 in
// and 4 up from the bottom.
KeyPixels keyPixels(const QImage& picture, const keyb& keyboard, const char* name) {
    KeyPixels p{-1, -1, false};
    keyRectangles(keyboard, picture.width(), [&](const KeyRect& r) {
        if (r.k->name != name)
            return;
        const int middle = (r.top + r.bottom) / 2;
        p.edge = fromQRgb(picture.pixel(r.left, middle));
        p.face = fromQRgb(picture.pixel(r.left + 3, r.bottom - 4));
        p.framedInBlue = fromQRgb(picture.pixel(r.left + 1, middle)) == focusFrameColour;
    });
    return p;
}

CourseOverview sampleOverview() {
    // Six keys get the same full-confidence figures. Then r drops to zero confidence, n becomes
    // partial and focused, and w and one more key are taught but not yet included.
    CourseOverview o;
    // Quotes and SQL-like text that must appear verbatim in the summary label.
    o.learner = QStringLiteral("Zoë \"; DROP TABLE learners; --");
    o.lessonsDone = 12;
    // 3900000 ms is 65 min, shown as 1 h 05 min.
    o.practisedMs = 3'900'000;
    for (char c : std::string("aiezor")) {
        CourseKeyView& f = o.keys[std::uint8_t(c)];
        f.taught = true;
        f.mark = {true, 1.0, false};
        f.speedCpm = 180;
        f.bestCpm = 190;
        f.accuracyPercent = 97;
        f.samples = 12;
    }
    o.keys['r'].mark.confidence = 0.0; // slow
    // The fields in order are taught, mark, speed 70, best 75, accuracy 90 and samples 3; the key
    // label starts from the speed of 70.
    o.keys['n'] = {true, {true, 0.4, true}, 70, 75, 90, 3};
    o.keys['w'].taught = true;  // still to come
    o.keys[0xB9].taught = true; // ą, not yet
    o.focused = 'n';
    o.forecastLessons = 6;
    o.keysToCome = "w\xB9";
    return o;
}
} // namespace

TEST(CourseWindow, KeysArePaintedByStateAndTheFocusedOneIsFramed) {
    const keyb keyboard = loadShippedLayout();
    CourseWindow window(keyboard, sampleOverview());
    const QImage& picture = window.picture();
    struct Case {
        const char* key;
        TColor face;
        bool framed;
    };
    const Case cases[] = {
        {"a", confidenceColour(1.0), false}, // at the target: green
        {"r", confidenceColour(0.0), false}, // slow: red
        {"w", notIncludedColour, false},     // not yet included: dimmed
        {"q", notIncludedColour, false},     // not taught
    };
    // For unframed keys, the left edge carries the state colour. q, never taught, is dimmed just
    // like w.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const KeyPixels p = keyPixels(picture, keyboard, c.key);
        EXPECT_EQ(p.edge, c.face);
        EXPECT_EQ(p.framedInBlue, c.framed);
    }
    // If the two state colours were equal, the a and r cases could not tell the states apart.
    EXPECT_NE(confidenceColour(0.0), confidenceColour(1.0));
    // The focused key n shows the focus colour both on its edge and one pixel inside.
    EXPECT_TRUE(keyPixels(picture, keyboard, "n").framedInBlue);
    EXPECT_EQ(keyPixels(picture, keyboard, "n").edge, focusFrameColour);

    // The name is text, never markup; the figures of the focused key show first.
    EXPECT_TRUE(window.summaryLabel->text().contains(sampleOverview().learner));
    EXPECT_EQ(window.summaryLabel->textFormat(), Qt::PlainText);
    EXPECT_TRUE(window.summaryLabel->text().contains(QStringLiteral("1 h 05 min")));
    EXPECT_TRUE(window.keyLabel->text().startsWith(QStringLiteral("n: 70 znaków/min")))
        << window.keyLabel->text().toStdString();
    EXPECT_TRUE(window.focusLabel->text().contains(QStringLiteral("około 6 lekcji do celu")));
    EXPECT_TRUE(window.comingLabel->text().contains(QStringLiteral("w ą")));
}

TEST(CourseWindow, TheKeyUnderTheMouseShowsItsFigures) {
    const keyb keyboard = loadShippedLayout();
    CourseWindow window(keyboard, sampleOverview());
    // The picture is the label that holds a pixmap; the loop keeps the last such label and falls
    // back to the first label.
    auto* picture = window.findChildren<QLabel*>().at(0);
    for (QLabel* l : window.findChildren<QLabel*>())
        if (!l->pixmap().isNull())
            picture = l;
    QPoint at;
    keyRectangles(keyboard, window.picture().width(), [&](const KeyRect& r) {
        if (r.k->name == "w")
            at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    });
    // Rectangle coordinates from keyRectangles are sent unchanged as the label's local position.
    QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(picture, &move);
    EXPECT_EQ(window.keyLabel->text(), QStringLiteral("w: jeszcze nie w kursie"));

    // On the AltGr layer, showKey names the key for that byte. A key outside the course reads poza
    // kursem instead.
    window.setLayer(KeyLayer::AltGr);
    window.showKey('\xB9');
    EXPECT_EQ(window.keyLabel->text(), QStringLiteral("ą: jeszcze nie w kursie"));
    window.showKey('q');
    EXPECT_EQ(window.keyLabel->text(), QStringLiteral("q: poza kursem"));
}

TEST(CourseWindow, ForecastAndTimeTexts) {
    // No forecast shows a dash.
    EXPECT_EQ(forecastText(std::nullopt), QStringLiteral("—"));
    EXPECT_EQ(forecastText(1), QStringLiteral("około 1 lekcji do celu"));
    // Under a minute shows whole seconds (59999 ms gives 59 s) and under an hour whole minutes
    // (3599999 gives 59 min). From an hour on, it shows hours with zero-padded minutes; a negative
    // time reads 0 s.
    const std::pair<std::int64_t, const char*> times[] = {{0, "0 s"},
                                                          {59'999, "59 s"},
                                                          {60'000, "1 min"},
                                                          {3'599'999, "59 min"},
                                                          {3'600'000, "1 h 00 min"},
                                                          {-5, "0 s"}};
    for (const auto& [ms, text] : times)
        EXPECT_EQ(practisedText(ms), QString::fromUtf8(text)) << ms;
}

TEST(LearnersDialog, AddRenameChooseAndRemoveGoThroughTheActionsWithNamesKeptLiterally) {
    std::vector<LearnerEntry> learners{{1, QStringLiteral("Ala")},
                                       {2, QStringLiteral("<b>Olek</b>\nsecond line")}};
    std::optional<std::int64_t> current = 1;
    std::vector<QString> log;
    LearnerActions actions;
    actions.list = [&] { return learners; };
    actions.current = [&] { return current; };
    actions.choose = [&](std::int64_t id) { current = id; };
    actions.add = [&](const QString& name) {
        learners.push_back({3, name});
        log.push_back(QStringLiteral("add ") + name);
    };
    // Indexes by id − 1, which holds because ids 1, 2 and 3 sit at positions 0, 1 and 2 when
    // rename is called.
    actions.rename = [&](std::int64_t id, const QString& name) {
        learners[std::size_t(id - 1)].name = name;
    };
    actions.remove = [&](std::int64_t id) {
        std::erase_if(learners, [id](const LearnerEntry& l) { return l.id == id; });
    };
    QString answer;
    bool ok = true;
    // The input hook writes answer into the field and returns ok; the confirm hook records its
    // text and always accepts.
    setInputAnswer([&](const QString&, const QString&, QString& value) {
        value = answer;
        return ok;
    });
    std::vector<QString> asked;
    setConfirmAnswer([&](const QString& text) {
        asked.push_back(text);
        return true;
    });

    LearnersDialog dialog(actions);
    ASSERT_EQ(dialog.learnerList->count(), 2);
    // Learner 1 is current, so its row is bold.
    EXPECT_TRUE(dialog.learnerList->item(0)->font().bold());
    // One line, the markup as typed.
    EXPECT_EQ(dialog.learnerList->item(1)->text(), QStringLiteral("<b>Olek</b> second line"));

    // Text that looks like SQL is kept and listed exactly as typed.
    answer = QStringLiteral("Robert'); DROP TABLE learners;--");
    dialog.onAdd();
    ASSERT_EQ(dialog.learnerList->count(), 3);
    EXPECT_EQ(dialog.learnerList->item(2)->text(), answer);

    ok = false; // Cancel changes nothing
    dialog.onAdd();
    EXPECT_EQ(dialog.learnerList->count(), 3);
    ok = true;

    // Row 1 is learner 2, so rename is called with id 2.
    dialog.learnerList->setCurrentRow(1);
    answer = QStringLiteral("Olek");
    dialog.onRename();
    EXPECT_EQ(learners[1].name, QStringLiteral("Olek"));

    dialog.learnerList->setCurrentRow(0);
    // Removal asks once, quoting the name, then removes learner 1; row 0 afterwards is learner 2.
    dialog.onRemove();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("„Ala”")));
    EXPECT_EQ(dialog.learnerList->count(), 2);

    dialog.learnerList->setCurrentRow(0);
    dialog.onChoose();
    EXPECT_EQ(current, 2);
    // Resets both hooks so later tests get the default dialogs.
    setInputAnswer(nullptr);
    setConfirmAnswer(nullptr);
}

TEST(CourseKeysDialog, TheTreeGivesBackTheChoiceItWasGivenAndItsChanges) {
    const std::vector<CourseKeyStage> stages{{QStringLiteral("Litery"), "ai\xB3"},
                                             {QStringLiteral("Cyfry"), "12"}};
    CourseKeyChoice choice;
    choice.forcedIn = "\xB3";
    // This is i plus the whole digit stage; with every digit left out, the stage's item reads
    // Unchecked.
    choice.leftOut = "i12"; // the digits' stage whole
    CourseKeysDialog dialog(stages, choice);
    const auto same = [](const CourseKeyChoice& a, const CourseKeyChoice& b) {
        return a.forcedIn == b.forcedIn && a.leftOut == b.leftOut;
    };
    EXPECT_TRUE(same(dialog.choice(), choice));
    EXPECT_EQ(dialog.keyTree->topLevelItem(0)->child(2)->text(0), QStringLiteral("ł"));
    EXPECT_EQ(dialog.keyTree->topLevelItem(1)->checkState(0), Qt::Unchecked);

    // After these four changes, only a, i and 2 are left out and nothing is forced. a was
    // unchecked, the forced third letter moved to partial, and the digit stage was checked with 1
    // set partial; i and 2 kept their states.
    dialog.keyTree->topLevelItem(0)->child(0)->setCheckState(0, Qt::Unchecked);
    dialog.keyTree->topLevelItem(0)->child(2)->setCheckState(0, Qt::PartiallyChecked);
    dialog.keyTree->topLevelItem(1)->setCheckState(0, Qt::Checked);
    dialog.keyTree->topLevelItem(1)->child(0)->setCheckState(0, Qt::PartiallyChecked);
    EXPECT_TRUE(same(dialog.choice(), {"", "ai2"}));
    // A stage unchecked leaves out each of its keys, whatever they say.
    dialog.keyTree->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    // With the letter stage unchecked, all three of its keys are left out, the partial one
    // included, and 2 stays left out.
    EXPECT_TRUE(same(dialog.choice(), {"", "ai\xB3"
                                           "2"}));
}
