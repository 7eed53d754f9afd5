/*
 * Compares names in two passes: first by base letters, which ignore case and accents and spell ß
 * as ss, then, only on a tie, by case-folded characters position by position. grundbuchstabe maps
 * one character, Grundfolge walks a name through it and splits ß into two letters, and
 * DeutschVergleichen drives both sequences in step. The same comparison is registered as an SQLite
 * collation through sqliteVergleich.
 */
#include "data/DeutscheSortierung.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>
#include <sqlite3.h>

namespace {
// The letter a name is sorted by: lower case, without umlaut or accent.
char16_t grundbuchstabe(char16_t c) {
    // ASCII needs only its capitals lowered; everything else stays as it is.
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
    switch (c) {
    case u'ä':
    case u'Ä':
        return u'a';
    case u'ö':
    case u'Ö':
        return u'o';
    case u'ü':
    case u'Ü':
        return u'u';
    default:
        break;
    }
    // Other letters are case-folded and reduced to the first character of their canonical
    // decomposition, so 'É' folds to 'é', decomposes to 'e' plus the combining accent, and gives
    // 'e'.
    QChar z = QChar(c).toCaseFolded();
    if (z.decompositionTag() == QChar::Canonical) {
        const QString zerlegt = z.decomposition();
        if (!zerlegt.isEmpty())
            z = zerlegt.at(0).toCaseFolded();
    }
    return z.unicode();
}

// The sequence of base letters of a name; "ß" gives two.
class Grundfolge {
public:
    explicit Grundfolge(QStringView text) : m_text(text) {}
    // Yields one base letter per call; for ß or capital ẞ it yields 's' now and keeps a second 's'
    // in m_rest for the next call.
    bool naechster(char16_t& c) {
        if (m_rest != 0) {
            c = m_rest;
            m_rest = 0;
            return true;
        }
        if (m_pos >= m_text.size())
            return false;
        const char16_t z = m_text.at(m_pos++).unicode();
        if (z == u'ß' || z == u'\u1E9E') {
            c = u's';
            m_rest = u's';
            return true;
        }
        c = grundbuchstabe(z);
        return true;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
    char16_t m_rest = 0;
};

int vorzeichen(int x) {
    return (x > 0) - (x < 0);
}

int sqliteVergleich(void*, int laengeA, const void* a, int laengeB, const void* b) {
    // SQLite hands the texts in UTF-16 of this machine's byte order, lengths in bytes.
    return DeutschVergleichen(QStringView(static_cast<const char16_t*>(a), laengeA / 2),
                              QStringView(static_cast<const char16_t*>(b), laengeB / 2));
}
} // namespace

// The first pass decides by base letters, a name that runs out first sorting before the other.
// Example: "Müller" and "Muller" tie there; in the second pass 'ü' (0xFC) is above 'u' (0x75), so
// "Muller" comes first.
int DeutschVergleichen(QStringView a, QStringView b) {
    Grundfolge fa(a);
    Grundfolge fb(b);
    for (;;) {
        char16_t ca = 0;
        char16_t cb = 0;
        const bool hatA = fa.naechster(ca);
        const bool hatB = fb.naechster(cb);
        if (!hatA || !hatB)
            if (hatA != hatB)
                return hatA ? 1 : -1;
        if (!hatA)
            break;
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // Equal but for accents (and case): the accent decides, the plain letter first.
    const qsizetype n = qMin(a.size(), b.size());
    // Positions are compared in the raw texts, not the base-letter sequences, so for "Straße"
    // against "Strasse" position 4 compares 'ß' with 's' and "Strasse" sorts first.
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = a.at(i).toCaseFolded().unicode();
        const char16_t cb = b.at(i).toCaseFolded().unicode();
        if (ca != cb)
            return vorzeichen(int(ca) - int(cb));
    }
    return vorzeichen(int(a.size() - b.size()));
}

// Returns false without touching the connection when there is no driver or its handle is not an
// SQLite connection pointer.
bool DeutscheSortierungAnmelden(QSqlDatabase& db) {
    if (db.driver() == nullptr)
        return false;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    auto* verbindung = *static_cast<sqlite3* const*>(handle.data());
    if (verbindung == nullptr)
        return false;
    // SQLITE_UTF16 asks SQLite for native byte order, matching how sqliteVergleich reads the
    // buffers.
    return sqlite3_create_collation(verbindung, kDeutscheSortierung, SQLITE_UTF16, nullptr,
                                    &sqliteVergleich) == SQLITE_OK;
}
