// libFuzzer target for the keyboard layout: the loader against the file's grammar read line by
// line, then the keys painted and lit on a small canvas. Painting draws each label as if whole;
// lighting redraws only the keys of the character, the Shift of the other hand and AltGr.
#include "ByteRuleSplit.h"
#include "FuzzCheck.h"
#include "OffscreenGui.h"
#include "keyboard/KeyGeometry.h"
#include "keyboard/KeyShape.h"
#include "keyboard/KeyboardPainter.h"
#include "keyboard/LayoutFile.h"
#include "platform/AppError.h"
#include "platform/Notice.h"
#include "platform/StrToFloat.h"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {
std::filesystem::path file;
const QString badFormat = QStringLiteral("Nieprawidłowy format pliku!");

// What loading the file must give: the rows, the notices ("Info" or "Error") and the error raised.
struct Expected {
    KeyRows rows;
    std::vector<QString> captions;
    QString error;
};

std::string_view withoutLeadingBlanks(std::string_view s) {
    while (!s.empty() && (s[0] == ' ' || s[0] == '\t'))
        s.remove_prefix(1);
    return s;
}

// Returns false once the line ended the loading.
bool expectLine(Expected& e, std::string_view line) {
    line = withoutLeadingBlanks(line);
    const auto lastKey = [&]() -> key* {
        if (e.rows.empty() || e.rows.back().empty()) {
            e.error = QStringLiteral("List index out of bounds (-1)");
            return nullptr;
        }
        return &e.rows.back().back();
    };
    if (line.empty() || line[0] == '#')
        return true;
    if (line == "new row") {
        e.rows.emplace_back();
        return true;
    }
    if (line == "new key") {
        if (e.rows.empty()) {
            e.error = QStringLiteral("List index out of bounds (-1)");
            return false;
        }
        e.rows.back().emplace_back();
        return true;
    }
    if (std::string_view("ntTwh").find(line[0]) == std::string_view::npos) {
        e.captions.push_back(QStringLiteral("Info"));
        return true;
    }
    if (line.size() < 2) {
        e.error = QStringLiteral("Range check error");
        return false;
    }
    if (line[1] != ':') {
        e.captions.push_back(QStringLiteral("Error"));
        e.error = badFormat;
        return false;
    }
    if (line.size() == 2) {
        e.error = badFormat;
        return false;
    }
    const std::string value(withoutLeadingBlanks(line.substr(2)));
    key* k = lastKey();
    if (!k)
        return false;
    try {
        switch (line[0]) {
        case 'n':
            k->name = value;
            break;
        case 't':
            k->topLabel = value;
            break;
        case 'T':
            k->bottomLabel = value;
            break;
        case 'w':
            k->width = strToFloat(value);
            break;
        default:
            k->height = strToFloat(value);
        }
    } catch (const AppError& error) {
        e.error = error.message();
        return false;
    }
    return true;
}

bool sameKey(const key& a, const key& b) {
    // Bit for bit, as the same text converts the same way.
    return a.name == b.name && a.topLabel == b.topLabel && a.bottomLabel == b.bottomLabel &&
           std::memcmp(&a.width, &b.width, sizeof a.width) == 0 &&
           std::memcmp(&a.height, &b.height, sizeof a.height) == 0;
}

keyb checkLoading(std::string_view bytes) {
    Expected expected;
    for (const std::string& line : splitByteByByte(bytes))
        if (!expectLine(expected, line))
            break;

    std::FILE* f = std::fopen(file.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    FUZZ_CHECK(std::fclose(f) == 0);
    keyb keyboard;
    const LayoutLoad load = loadKeyboardLayout(keyboard, file);
    QString error;
    if (load.error) {
        try {
            std::rethrow_exception(load.error);
        } catch (const AppError& e) {
            error = e.message();
        }
    }
    FUZZ_CHECK(error == expected.error);
    FUZZ_CHECK(load.notices.size() == expected.captions.size());
    for (std::size_t i = 0; i < load.notices.size(); ++i)
        FUZZ_CHECK((load.notices[i] == Notice{badFormat, expected.captions[i], NoticeIcon::Stop}));
    FUZZ_CHECK(keyboard.rows.size() == expected.rows.size());
    for (std::size_t r = 0; r < keyboard.rows.size(); ++r) {
        FUZZ_CHECK(keyboard.rows[r].size() == expected.rows[r].size());
        for (std::size_t k = 0; k < keyboard.rows[r].size(); ++k)
            FUZZ_CHECK(sameKey(keyboard.rows[r][k], expected.rows[r][k]));
    }
    return keyboard;
}

bool sameImage(const QImage& a, const QImage& b) {
    return a.constBits() && b.constBits() &&
           std::equal(a.constBits(), a.constBits() + a.sizeInBytes(), b.constBits());
}

// Painting draws every key as drawKey does, with its labels whole. Only where a label is cut
// at a pane edge on the left could shaping move a glyph, so such layouts are left out, as are
// those too far out for plain int coordinates and labels too long to draw whole each time.
void checkPaintingAgainstWholeLabels(const keyb& keyboard, const QImage& painted, Canvas& canvas) {
    bool comparable = true;
    keyRectangles(keyboard, canvas.width(), [&](const KeyRect& r) {
        const auto far = [](int v) { return v < -100000 || v > 100000; };
        if (far(r.left) || far(r.top)) {
            comparable = false;
            return;
        }
        for (const std::string* label : {&r.k->topLabel, &r.k->bottomLabel})
            if (label->size() > 1024 ||
                (r.left + 5 < 0 && canvas.TextWidth(*label) > canvas.width()))
                comparable = false;
    });
    if (!comparable)
        return;
    keyRectangles(keyboard, canvas.width(), [&](const KeyRect& r) {
        drawKeyFace(canvas, r.left, r.top, r.right, r.bottom, clSilver, clWhite);
        canvas.brush.style = BrushStyle::Clear;
        canvas.TextOut(r.left + 5, r.top + 2, r.k->topLabel);
        canvas.TextOut(r.left + 5, r.top + 15, r.k->bottomLabel);
    });
    FUZZ_CHECK(sameImage(canvas.image(), painted));
}

// The key names and labels lighting looks for, read from the rule: the character itself (or the
// name of a blank key), the Shift of the other hand for a shifted symbol or capital, AltGr and
// the Latin letter for a Polish one.
std::set<std::string> keysToLight(char c) {
    std::set<std::string> names;
    const std::string_view lower = "\xB9\xEA\xE6\x9C\xBF\x9F\xF3\xB3\xF1"; // ąęćśżźółń
    const std::string_view upper = "\xA5\xCA\xC6\x8C\xAF\x8F\xD3\xA3\xD1"; // ĄĘĆŚŻŹÓŁŃ
    const std::string_view latin = "aecszxoln";
    if (std::string_view("~!@#$%").find(c) != std::string_view::npos)
        names.insert("rShift");
    if (std::string_view("&*()_+{}:<^\">?|").find(c) != std::string_view::npos)
        names.insert("lShift");
    if (const auto i = lower.find(c); i != std::string_view::npos) {
        names.insert("AltGr");
        c = latin[i];
    }
    if (const auto i = upper.find(c); i != std::string_view::npos) {
        names.insert("AltGr");
        c = char(latin[i] - 32);
    }
    if (c >= 'A' && c <= 'Z') {
        names.insert(std::string_view("HIJKLMNOPUY").find(c) != std::string_view::npos ? "lShift"
                                                                                       : "rShift");
        c = char(c + 32);
    }
    names.insert(c == ' '    ? std::string("Space")
                 : c == '\b' ? std::string("BackSpace")
                 : c == '\r' ? std::string("Enter")
                             : std::string(1, c));
    return names;
}

// Lighting changes no pixel outside the keys it lights: their faces, and their labels, which
// may run out to the right and down by a line.
void checkLighting(const keyb& keyboard, const QImage& painted, QImage& image, Canvas& canvas,
                   char c, LightMode mode) {
    image = painted.copy();
    lightKeys(keyboard, canvas, std::string(1, c), mode);
    if (keyboard.hidden) {
        FUZZ_CHECK(sameImage(image, painted));
        return;
    }
    const std::set<std::string> names = keysToLight(c);
    const std::int64_t slack = 8, lineHeight = canvas.TextHeight(" ");
    std::vector<QRect> allowed;
    keyRectangles(keyboard, canvas.width(), [&](const KeyRect& r) {
        const key& k = *r.k;
        if (!names.count(k.name) && !names.count(k.topLabel) && !names.count(k.bottomLabel))
            return;
        const std::int64_t left = std::min(r.left, r.right) - slack;
        const std::int64_t top = std::min(r.top, r.bottom) - slack;
        const std::int64_t bottom =
            std::max<std::int64_t>(std::max(r.top, r.bottom), r.top + 15 + lineHeight) + slack;
        const auto clamp = [](std::int64_t v) {
            return int(std::clamp<std::int64_t>(v, -1, 1000));
        };
        allowed.push_back(QRect(QPoint(clamp(left), clamp(top)), QPoint(1000, clamp(bottom))));
    });
    for (int y = 0; y < image.height(); ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* before = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (now[x] != before[x])
                FUZZ_CHECK(std::any_of(allowed.begin(), allowed.end(),
                                       [&](const QRect& a) { return a.contains(x, y); }));
    }
}

void checkDrawing(keyb& keyboard, std::string_view bytes) {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    Canvas canvas(&image);
    canvas.font.qfont.setFamily(QStringLiteral("Liberation Sans"));
    canvas.font.qfont.setPixelSize(11);
    const QImage blank = image.copy();

    keyboard.hidden = !bytes.empty() && bytes.back() == 'H';
    try {
        paintKeyboard(keyboard, canvas);
    } catch (const AppError& e) {
        // Only a layout without rows has no first row to centre.
        FUZZ_CHECK(keyboard.rows.empty() &&
                   e.message() == QStringLiteral("List index out of bounds (0)"));
        return;
    }
    FUZZ_CHECK(!keyboard.rows.empty());
    const QImage painted = image.copy();
    if (keyboard.hidden) {
        FUZZ_CHECK(sameImage(painted, blank));
    } else {
        image = blank.copy();
        checkPaintingAgainstWholeLabels(keyboard, painted, canvas);
    }

    constexpr LightMode modes[] = {LightMode::Next, LightMode::Correct, LightMode::Wrong,
                                   LightMode::Unlit};
    const LightMode mode = modes[bytes.size() % 4];
    checkLighting(keyboard, painted, image, canvas, bytes[bytes.size() / 2], mode);
    const std::string& label =
        keyboard.rows.front().empty() ? std::string() : keyboard.rows.front().front().bottomLabel;
    if (!label.empty())
        checkLighting(keyboard, painted, image, canvas, label[0], mode);
}
} // namespace

// Qt keeps what fontconfig matched in its font cache, which LeakSanitizer takes for a leak of the
// input that first needed a font.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startOffscreenGui();
    decimalSeparator = ',';
    const std::filesystem::path dir = std::filesystem::is_directory("/dev/shm")
                                          ? "/dev/shm"
                                          : std::filesystem::temp_directory_path();
    file = dir / ("kalvo-fuzz-layout-" + std::to_string(getpid()));
    std::atexit([] { std::filesystem::remove(file); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    keyb keyboard = checkLoading(bytes);
    checkDrawing(keyboard, bytes);
    return 0;
}
