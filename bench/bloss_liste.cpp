// bloss_liste <database> <sql file>
//
// The bare baseline of the start-up benchmark: a plain Qt program that opens the tournament file, runs
// the participant list's query (the text the station runs, read from the file) into a table view and
// shows it. It writes "angezeigt" to stdout once the window is on the screen and painted, and ends.
#include "data/DeutscheSortierung.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QWindow>
#include <cstdio>

namespace {
class Tabelle : public QAbstractTableModel {
public:
    QStringList spalten;
    QVector<QVector<QVariant>> zeilen;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(zeilen.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(spalten.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole)
            return QVariant();
        return zeilen.at(index.row()).at(index.column()).toString();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return spalten.at(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
    if (!db.open() || !DeutscheSortierungAnmelden(db))
        return 3;
    QFile datei(QString::fromLocal8Bit(argv[2]));
    if (!datei.open(QIODevice::ReadOnly))
        return 4;
    const QString sql = QString::fromUtf8(datei.readAll());

    Tabelle tabelle;
    {
        QSqlQuery abfrage(db);
        abfrage.setForwardOnly(true);
        if (!abfrage.exec(sql))
            return 5;
        const int n = abfrage.record().count();
        for (int i = 0; i < n; ++i)
            tabelle.spalten << abfrage.record().fieldName(i);
        while (abfrage.next()) {
            QVector<QVariant> zeile(n);
            for (int i = 0; i < n; ++i)
                zeile[i] = abfrage.value(i);
            tabelle.zeilen.push_back(std::move(zeile));
        }
    }
    QTableView ansicht;
    ansicht.setModel(&tabelle);
    ansicht.resize(1000, 700);
    ansicht.selectRow(0);
    ansicht.show();
    while (ansicht.windowHandle() == nullptr || !ansicht.windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    std::fputs("angezeigt\n", stdout);
    std::fflush(stdout);
    return 0;
}
