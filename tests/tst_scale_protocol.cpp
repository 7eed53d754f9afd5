// The framing machine of the serial port and the scale protocol: registration checks, message cuts and
// the weight reading of every scale type, on byte sequences as they come off the line.
#include "scale/MessageFramer.h"
#include "scale/Waagenprotokoll.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QtTest>

using namespace Waagenprotokoll;

namespace {
// Builds a byte array from integer codes, each cast to char, so control bytes such as 2 and 3 can
// sit next to letters.
QByteArray bytes(std::initializer_list<int> codes) {
    QByteArray b;
    for (int c : codes)
        b.append(static_cast<char>(c));
    return b;
}

// Runs a fresh framer with the given start, end and append count over the input one byte at a
// time. Each message completed by feed is collected as space-separated hex, e.g. {x, 2, A, B, 3,
// y} gives "02 41 42 03".
QStringList rahmen(const QByteArray& eingabe, char start, char ende, quint16 anhang) {
    MessageFramer f;
    f.MessageStartChar = start;
    f.MessageEndChar = ende;
    f.MessageAppendCount = anhang;
    QStringList nachrichten;
    for (char c : eingabe) {
        if (f.feed(c))
            nachrichten << QString::fromLatin1(f.message().toHex(' '));
    }
    return nachrichten;
}
} // namespace

class TestScaleProtocol : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    // Each row holds the input bytes, the append count and the expected messages, framed with
    // start 2 and end 3 as framing() passes them.
    void framing_data() {
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<int>("anhang");
        QTest::addColumn<QStringList>("nachrichten");
        const int x = 'x', y = 'y', A = 'A', B = 'B';
        QTest::newRow("bytes outside a frame are dropped")
            << bytes({x, 2, A, B, 3, y}) << 0 << QStringList{QStringLiteral("02 41 42 03")};
        QTest::newRow("a start inside a frame starts it anew")
            << bytes({2, A, 2, B, 3}) << 0 << QStringList{QStringLiteral("02 42 03")};
        QTest::newRow("an end without a start is dropped") << bytes({A, 3, B}) << 0 << QStringList{};
        QTest::newRow("an end after a finished frame is dropped")
            << bytes({2, A, 3, 3, B}) << 0 << QStringList{QStringLiteral("02 41 03")};
        // With an append count of 2, the two bytes after the end byte (02 03) are taken raw into
        // the message; the trailing x then falls outside any frame.
        QTest::newRow("appended characters belong to the message, even start and end")
            << bytes({2, A, 3, 2, 3, x}) << 2 << QStringList{QStringLiteral("02 41 03 02 03")};
        QTest::newRow("two frames in a row")
            << bytes({2, A, 3, 2, B, 3}) << 0
            << QStringList{QStringLiteral("02 41 03"), QStringLiteral("02 42 03")};
        QTest::newRow("an empty frame") << bytes({2, 3}) << 0 << QStringList{QStringLiteral("02 03")};
    }
    void framing() {
        QFETCH(QByteArray, eingabe);
        QFETCH(int, anhang);
        QFETCH(QStringList, nachrichten);
        QCOMPARE(rahmen(eingabe, 2, 3, static_cast<quint16>(anhang)), nachrichten);
    }

    // The framer is fed in two separate runs, so the partial frame must survive between them.
    void framingKeepsStateAcrossChangedCharacters() {
        // A frame cut by a re-open is continued by the bytes that follow: the state is the framer's own.
        MessageFramer f;
        // Start is line feed (10) and end is carriage return (13), as in the type-4 and type-5
        // frames.
        f.MessageStartChar = 10;
        f.MessageEndChar = 13;
        for (char c : QByteArray("\nS00"))
            QVERIFY(!f.feed(c));
        // After "\nS00" the frame is open but unfinished, so no feed call reported a message.
        QCOMPARE(f.state(), msStarted);
        bool fertig = false;
        // fertig is overwritten on every byte, so only the final '\r' deciding the result is
        // checked.
        for (char c : QByteArray("72.50\r"))
            fertig = f.feed(c);
        QVERIFY(fertig);
        QCOMPARE(f.message(), QByteArray("\nS0072.50\r"));
        QCOMPARE(f.state(), msDone);
    }

    void framingSurvivesNoise() {
        // A million random bytes: whatever frames come out are well-formed, the frame never grows past
        // its bound.
        MessageFramer f;
        f.MessageStartChar = 2;
        f.MessageEndChar = 3;
        auto* zufall = QRandomGenerator::global();
        int nachrichten = 0;
        // Any completed frame must begin with 02 and end with 03. The size bound is checked after
        // every byte, not only on completion.
        for (int i = 0; i < 1000000; ++i) {
            if (f.feed(static_cast<char>(zufall->bounded(256)))) {
                ++nachrichten;
                QCOMPARE(f.message().front(), '\x02');
                QCOMPARE(f.message().back(), '\x03');
            }
            QVERIFY(f.message().size() <= MessageFramer::kMaxFrame + 1);
        }
        // Among a million uniform bytes some 02 … 03 pair is expected to close a frame.
        QVERIFY(nachrichten > 0);
    }

    void typeTable() {
        // Probe windows 1000, 1000, 1000, 1200 and 2000 ms in the order 5, 3, 4, 2, 1: 6.2 s in all.
        QCOMPARE(WaagenTypTabelle(5).Intervall + WaagenTypTabelle(3).Intervall +
                     WaagenTypTabelle(4).Intervall + WaagenTypTabelle(2).Intervall +
                     WaagenTypTabelle(1).Intervall,
                 6200);
        // Type 2 alone runs at 1200 baud with even parity; types 1 and 3 send a request, the
        // others only listen, and type 0 is no type.
        QCOMPARE(WaagenTypTabelle(2).Baudrate, 1200);
        QCOMPARE(WaagenTypTabelle(2).Parity, paEven);
        QCOMPARE(WaagenTypTabelle(4).MessageStartChar, '\n');
        QCOMPARE(WaagenTypTabelle(5).MessageEndChar, '\r');
        QVERIFY(mitAnfrage(1) && mitAnfrage(3));
        QVERIFY(!mitAnfrage(2) && !mitAnfrage(4) && !mitAnfrage(5) && !mitAnfrage(0));
    }

    // Each row holds the scale type, the whole framed message and whether registration accepts it.
    void registrationCheck_data() {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("gueltig");
        const QString stx = QChar(2), etx = QChar(3);
        QTest::newRow("5: S") << 5 << QStringLiteral("\nS0072.50\r") << true;
        QTest::newRow("5: U") << 5 << QStringLiteral("\nU0072.50\r") << true;
        // Type 5 requires an S or U after the line feed, so a bare type-4 body is rejected.
        QTest::newRow("5: a type-4 message") << 5 << QStringLiteral("\n0072.50\r") << false;
        QTest::newRow("4: 0072.50") << 4 << QStringLiteral("\n0072.50\r") << true;
        // Type 4 accepts only a decimal point in exactly this length: a comma or an extra leading
        // letter fails.
        QTest::newRow("4: 0072,50") << 4 << QStringLiteral("\n0072,50\r") << false;
        QTest::newRow("4: too long") << 4 << QStringLiteral("\nS0072.50\r") << false;
        QTest::newRow("3: W1 after blanks")
            << 3 << stx + QStringLiteral(" 0001W1  N  72.5 kg\r\n") + etx << true;
        QTest::newRow("1: W1") << 1 << stx + QStringLiteral("0001W1  72.5 kg\r\n") + etx << true;
        QTest::newRow("3: W2") << 3 << stx + QStringLiteral("0001W2  72.5 kg\r\n") + etx << false;
        QTest::newRow("2: A first") << 2 << stx + QStringLiteral("A 0725\r\n") + etx << true;
        QTest::newRow("2: A second") << 2 << stx + QStringLiteral(" A0725\r\n") + etx << true;
        QTest::newRow("2: a type-3 message")
            << 2 << stx + QStringLiteral(" 0001W1  N  72.5 kg\r\n") + etx << false;
        QTest::newRow("empty body") << 5 << QStringLiteral("\n\r") << false;
        // STX ETX alone is shorter than type 3's cut and must give false rather than reading past
        // the end.
        QTest::newRow("frame too short for its cut") << 3 << stx + etx << false;
        QTest::newRow("no type") << 0 << QStringLiteral("\nS0072.50\r") << false;
    }
    void registrationCheck() {
        QFETCH(int, typ);
        QFETCH(QString, message);
        QFETCH(bool, gueltig);
        // The message is first cut to the part the check looks at for this type, then judged.
        QCOMPARE(ReplyfromelWaageisValid(KoerperFuerPruefung(message, typ), typ), gueltig);
    }

    // gewicht is in tenths of a kilogram; anzeige is the display text, empty when there is no
    // reading.
    void reading_data() {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("messwert");
        QTest::addColumn<int>("gewicht");
        QTest::addColumn<QString>("anzeige");
        QTest::newRow("1: 72.5") << 1 << QStringLiteral("0001W1  72.5 kg") << true << 725
                                 << QStringLiteral("72.5");
        QTest::newRow("1: 172.5") << 1 << QStringLiteral("0001W1 172.5 kg") << true << 1725
                                  << QStringLiteral("172.5");
        QTest::newRow("1: kg too early") << 1 << QStringLiteral("72.5kg") << false << 0 << QString();
        QTest::newRow("1: no kg") << 1 << QStringLiteral("0001W1  72.5 lb") << false << 0 << QString();
        QTest::newRow("1: garbled digits")
            << 1 << QStringLiteral("0001W1  7?.5 kg") << false << 0 << QString();
        // Type 2 sends four digits with an implied tenth: "0725" is 725, shown as "72,5" with a
        // decimal comma.
        QTest::newRow("2: A 0725") << 2 << QStringLiteral("A 0725") << true << 725 << QStringLiteral("72,5");
        QTest::newRow("2: A 0720") << 2 << QStringLiteral("A 0720") << true << 720 << QStringLiteral("72,0");
        QTest::newRow("2: garbled") << 2 << QStringLiteral("A 07#5") << false << 0 << QString();
        QTest::newRow("3: 72.5") << 3 << QStringLiteral(" 0001W1  N  72.5 kg") << true << 725
                                 << QStringLiteral("72,5");
        QTest::newRow("3: decimal comma")
            << 3 << QStringLiteral(" 0001W1  N  66,0 kg") << true << 660 << QStringLiteral("66,0");
        // The N must sit at its fixed column; one place earlier, the body is rejected.
        QTest::newRow("3: N at position 9")
            << 3 << QStringLiteral(" 0001W1 N   72.5 kg") << false << 0 << QString();
        // A negative weight is read as 0 and shown as "0,0".
        QTest::newRow("3: minus") << 3 << QStringLiteral(" 0001W1  N  -2.5 kg") << true << 0
                                  << QStringLiteral("0,0");
        QTest::newRow("3: no separator")
            << 3 << QStringLiteral(" 0001W1  N   725 kg") << false << 0 << QString();
        QTest::newRow("4: 0072.50") << 4 << QStringLiteral("0072.50") << true << 725
                                    << QStringLiteral("72,5");
        // Hundredths are dropped: 72.09 becomes 720, not 721.
        QTest::newRow("4: 0072.09 cut to tenths")
            << 4 << QStringLiteral("0072.09") << true << 720 << QStringLiteral("72,0");
        QTest::newRow("4: missing digits") << 4 << QStringLiteral("0072.5") << false << 0 << QString();
        QTest::newRow("4: garbled") << 4 << QStringLiteral("0A72.50") << false << 0 << QString();
        QTest::newRow("5: S0072.50") << 5 << QStringLiteral("S0072.50") << true << 725
                                     << QStringLiteral("72,50");
        // Hundredths are rounded half to even: 72.45 gives 724 and 72.55 gives 726, while the
        // display keeps both decimals.
        QTest::newRow("5: half to even down")
            << 5 << QStringLiteral("S0072.45") << true << 724 << QStringLiteral("72,45");
        QTest::newRow("5: half to even up")
            << 5 << QStringLiteral("S0072.55") << true << 726 << QStringLiteral("72,55");
        // 1234.56 rounds to 12346 tenths, and the display has no group separator.
        QTest::newRow("5: over a ton, no group separator")
            << 5 << QStringLiteral("S1234.56") << true << 12346 << QStringLiteral("1234,56");
        QTest::newRow("5: garbled") << 5 << QStringLiteral("S00?2.50") << false << 0 << QString();
        QTest::newRow("5: missing digits") << 5 << QStringLiteral("S072.50") << false << 0 << QString();
        QTest::newRow("5: empty") << 5 << QString() << false << 0 << QString();
        QTest::newRow("unknown type") << 7 << QStringLiteral("S0072.50") << false << 0 << QString();
    }
    void reading() {
        QFETCH(int, typ);
        QFETCH(QString, body);
        QFETCH(bool, messwert);
        QFETCH(int, gewicht);
        QFETCH(QString, anzeige);
        const auto m = ScaleReading(body, typ);
        QCOMPARE(m.has_value(), messwert);
        // Weight and display are only compared when a reading came back.
        if (m) {
            QCOMPARE(m->Gewicht, gewicht);
            QCOMPARE(m->Anzeige, anzeige);
        }
    }

    // Whole frames are cut for their type and then read; each row's message holds 66.1 kg, i.e.
    // 661.
    void readingCuts_data() {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("gewicht");
        const QString stx = QChar(2), etx = QChar(3);
        QTest::newRow("1") << 1 << stx + QStringLiteral("0001W1  66.1 kg\r\n") + etx << 661;
        QTest::newRow("2") << 2 << stx + QStringLiteral("A 0661\r\n") + etx << 661;
        QTest::newRow("3") << 3 << stx + QStringLiteral(" 0001W1  N  66.1 kg\r\n") + etx << 661;
        QTest::newRow("4") << 4 << QStringLiteral("\n0066.10\r") << 661;
        // Type 5 frames its body with line feed and carriage return alone: the reading must see all of it
        // (cut like a type-2 frame it would read 0,66 kg).
        QTest::newRow("5") << 5 << QStringLiteral("\nS0066.10\r") << 661;
    }
    void readingCuts() {
        QFETCH(int, typ);
        QFETCH(QString, message);
        QFETCH(int, gewicht);
        const auto m = ScaleReading(KoerperFuerGewicht(message, typ), typ);
        QVERIFY(m.has_value());
        QCOMPARE(m->Gewicht, gewicht);
    }

    // 20000 bodies of length 0 to 23 with characters 0 to 255 go through both the check and the
    // reading for types 1 to 5; the results are ignored, and only finishing counts.
    void noiseGivesNoCrash() {
        // Random bodies of every length for every type: a reading or none, never a crash.
        auto* zufall = QRandomGenerator::global();
        for (int i = 0; i < 20000; ++i) {
            QString body;
            const int laenge = zufall->bounded(24);
            for (int k = 0; k < laenge; ++k)
                body.append(QChar(zufall->bounded(256)));
            for (int typ = 1; typ <= 5; ++typ) {
                ReplyfromelWaageisValid(body, typ);
                ScaleReading(body, typ);
            }
        }
    }
};

// The protocol tests create no widgets, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestScaleProtocol)
#include "tst_scale_protocol.moc"
