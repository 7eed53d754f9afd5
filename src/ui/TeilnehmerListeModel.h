#pragma once

#include "ui/TeilnehmerSpalten.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <array>

class Tdmtn;

// The participant grid's model: the nine shown columns of the list queTN of the participant data
// module, read straight from its client-side rows. The model follows every reload of the list
// (reset), so a view never reads a list that is being replaced.
class TeilnehmerListeModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TeilnehmerListeModel(Tdmtn& tdmtn, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Grid column of a result column name, -1 when it is not shown.
    static int spalteVonFeld(const QString& feld);
    static QString feldVonSpalte(int spalte);

private:
    void listeGeladen();

    Tdmtn& m_tdmtn;
    std::array<int, kTeilnehmerSpalten.size()> m_ergebnisSpalte{};
    std::array<QString, kTeilnehmerSpalten.size()> m_titel{};
};
