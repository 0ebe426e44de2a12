/*
 * Builds the texts of the "Informacje" help and shows them in information boxes. instructionText
 * joins fixed paragraphs, with a rule and an empty line between sections. aboutLinks takes the
 * homepage and contact fixed at build time and fills either one that is empty with a found README
 * or the manual page. aboutText sets those under the program title. showInstructions and showAbout
 * pass the texts to messageBox.
 */
#include "windows/HelpBoxes.h"

#include "platform/MessageBox.h"
#include "windows/ProgramTitle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

QString instructionText() {
    // A line of 94 underscores. Each one ends a section and is followed by an empty string, which
    // gives a blank line.
    const QString rule(94, u'_');
    // Adjacent literals join into one string each, so the list holds eleven entries: five opening
    // lines, the rule, a blank, one long paragraph, the rule, a blank and the closing paragraph.
    // They are joined with ten line feeds.
    return QStringList{
        "Przystępując do pisania palce należy umieścić w tzw. pozycji wyjściowej:",
        "\tPalce lewej ręki powinny spoczywać na klawiszach: A S D F",
        "\tPalce prawej ręki powinny spoczywać na klawiszach: J K L ;",
        "\tKciuki obydwu rąk należy umieścić nad klawiszem SPACJA",
        "Klawisze F i J mają charakterystyczne wypukłe oznaczenia,które pomagają "
        "odnaleźć pozycję wyjściową palców bez patrzenia na klawiaturę.",
        rule,
        QString(),
        "Ucząc się pisać naciskaj dowolny klawisz przenosząc całą dłoń nad odpowiednie "
        "klawisze,po wciśnięciu odpowiedniego klawisza dłoń powinna BEZWZGLĘDNIE "
        "powrócić do pozycji wyjściowej(np. aby nacisnąć klawisz 'W' przenieś palce "
        "lewej dłoni nad klawisze Q W E R, naciśnij klawisz 'W' palcem serdecznym i "
        "cofnij wszystkie palce do pozycji wyjściowej). Jeżeli napisanie wybranego "
        "znaku wymaga użycia klawisza SHIFT (np. duże litery, klawisze specjalne) "
        "powinien on być naciskany małym palcem ręki przeciwnej do tej, którą "
        "naciskamy odpowiedni klawisz(sic !)(np. aby otrzymać znak + przenieś lewą "
        "dłoń tak, aby mały palec lewej ręki znalazł się nad lewym klawiszem SHIFT, "
        "naciśnij i przytrzymaj klawisz SHIFT, prawą dłoń przenieś tak aby palce "
        "znalazły się nad klawiszami 9 0 - = i naciśnij klawisz = małym palcem prawej "
        "dłoni, zwolnij obydwa klawisze i przenieś palce do pozycji wyjściowej. Dla "
        "uzyskania polskich znaków używaj klawisza ALTGR. Klawisz ten należy naciskać "
        "kciukiem prawej ręki. Jeżeli jest on oddalony od klawisza spacji (niektóre "
        "typy klawiatur) wówczas należy użyć małego palca. Dla uzyskania znaków ó ł ń "
        "palce prawej dłoni naciskają jednocześnie dwa klawisze. Najpierw naciskaj "
        "klawisz ALTGR(kciuk prawej ręki) i trzymając go w pozycji wciśniętej naciśnij "
        "odpowiedni znak O lub L lub N. Inne polskie znaki otrzymujemy naciskając "
        "klawisz ALTGR i odpowiednio E dla ę, S dla ś, Z dla ż, C dla ć i X dla ź. "
        "Duże litery uzyskasz naciskając dodatkowo klawisz SHIFT. Ćwicząc na poziomie "
        "zaawansowanym staraj się( o ile to możliwe) naciskać klawisze przenosząc "
        "tylko odpowiedni palec. Naciskając klawisze 6 B i SPACE możesz używać "
        "dowolnej ręki(zależnie od upodobań)  Ćwicząc staraj się nie patrzeć na "
        "klawiaturę, próbuj zapamiętać położenie klawiszy - w ten sposób nauczysz się "
        "podświadomego pisania. Zaczynając naukę pisania zapoznaj się z mapą "
        "klawiatury.",
        rule,
        QString(),
        "Ćwiczyć należy codziennie poświęcając przynajmniej pół godziny na lekcję. "
        "Cały kurs powinien trwać kilka miesięcy. Pierwsze postępy powinny być "
        "widoczne już po kilku godzinach spędzonych z programem."}
        .join(u'\n');
}

namespace {
// The README beside an installed program (lib/kalvo/kalvo, share/doc/kalvo), else the one of
// the sources the program was built from, as scripts/run.sh runs it.
QString readmeUrl() {
    // The directory of the running executable. The installed README is looked for two levels above
    // it.
    const QDir programDir(QCoreApplication::applicationDirPath());
    // The installed README is tried before the README of the sources, and the first one that
    // exists wins.
    for (const QString& candidate :
         {programDir.absoluteFilePath(QStringLiteral("../../share/doc/kalvo/README.md")),
          QStringLiteral(KALVO_SOURCE_README)}) {
        // cleanPath removes the "../.." before the path becomes a file URL.
        if (QFileInfo::exists(candidate))
            return QUrl::fromLocalFile(QDir::cleanPath(candidate)).toString();
    }
    // If neither file exists, the bare name is returned, not a URL.
    return QStringLiteral("README.md");
}
} // namespace

AboutLinks aboutLinks() {
    // A field is replaced only when its build-time value is empty.
    AboutLinks links{QStringLiteral(KALVO_HOMEPAGE), QStringLiteral(KALVO_CONTACT)};
    if (links.site.isEmpty())
        links.site = readmeUrl();
    if (links.contact.isEmpty())
        links.contact = QStringLiteral("man kalvo");
    return links;
}

// The result is the title, a blank line, one line of description, a blank line, and then the site
// and contact lines.
QString aboutText(const AboutLinks& links) {
    return programTitle() +
           QStringLiteral("\n\nProgram do nauki pisania bezwzrokowego na polskiej klawiaturze "
                          "programisty.\n\nStrona internetowa: ") +
           links.site + QStringLiteral("\nKontakt: ") + links.contact;
}

void showInstructions() {
    messageBox(instructionText(), QStringLiteral("Instrukcja"), MB_ICONINFORMATION);
}

void showAbout() {
    // The default argument calls aboutLinks() on each call, so the README is looked for every time
    // the box opens.
    messageBox(aboutText(), QStringLiteral("O Programie..."), MB_ICONINFORMATION);
}
