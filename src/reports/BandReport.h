#pragma once

#include <QColor>
#include <QRectF>
#include <QVector>
#include <functional>

class QPagedPaintDevice;
class QPainter;

// A small banded report renderer: page header, group header, detail rows and page footer on A4
// portrait pages, measured in millimetres. It works in two passes: the first lays out every band on
// its page, so that a group header knows how many rows its group has and a footer knows the page
// count; the second paints the pages onto any paged device (printer, preview, PDF writer).
class BandReport {
public:
    // What a band knows when it is painted.
    struct Kontext {
        int zeile = -1;         // data row of a detail band; first row of the group for a group header
        int gruppe = -1;        // index of the group
        int zeileInGruppe = -1; // 0-based position of a detail row in its group
        int gruppenZeilen = 0;  // rows of the group
        int seite = 0;          // 1-based page number
        int seiten = 0;         // page count
    };

    // Painting helper: millimetres on the page to device coordinates.
    class Flaeche {
    public:
        Flaeche(QPainter& painter, double pixelProMm) : m_painter(painter), m_faktor(pixelProMm) {}
        QPainter& painter() const { return m_painter; }
        double px(double mm) const { return mm * m_faktor; }
        QRectF rect(double x, double y, double w, double h) const {
            return QRectF(px(x), px(y), px(w), px(h));
        }
        // A text in a box (alignment flags of Qt), elided at the right when it is too wide.
        void text(double x, double y, double w, double h, const QString& text, int ausrichtung) const;
        // A horizontal line of the given thickness in points.
        void linie(double x1, double x2, double y, double dickePt) const;
        void flaeche(double x, double y, double w, double h, const QColor& farbe) const;

    private:
        QPainter& m_painter;
        double m_faktor;
    };

    using Zeichner = std::function<void(const Flaeche&, const QRectF& bandMm, const Kontext&)>;

    struct Band {
        double hoeheMm = 0;
        Zeichner zeichnen;
    };

    // A placed band on a page.
    enum class Art { Seitenkopf, Gruppenkopf, Detail, Seitenfuss, KeineDaten };
    struct Platz {
        Art art;
        double yMm;
        Kontext kontext;
    };
    struct Gruppe {
        int ersteZeile = 0;
        int zeilen = 0;
        int ersteSeite = 0; // 1-based
    };

    static constexpr double kSeiteBreite = 210.0;
    static constexpr double kSeiteHoehe = 297.0;

    void setRaender(double links, double rechts, double oben, double unten);
    double links() const { return m_links; }
    double rechts() const { return kSeiteBreite - m_rechts; }

    void setSeitenkopf(Band band) { m_seitenkopf = std::move(band); }
    void setGruppenkopf(Band band) { m_gruppenkopf = std::move(band); }
    void setDetail(Band band) { m_detail = std::move(band); }
    void setSeitenfuss(Band band) { m_seitenfuss = std::move(band); }
    // Painted once on the first page when there are no rows.
    void setKeineDaten(Band band) { m_keineDaten = std::move(band); }

    // The data: row count and the group key of a row (rows arrive sorted by group). Lays the pages
    // out again.
    void setDaten(int zeilen, const std::function<qint64(int zeile)>& gruppenSchluessel);

    int seitenzahl() const { return static_cast<int>(m_seiten.size()); }
    const QVector<Gruppe>& gruppen() const { return m_gruppen; }
    const QVector<Platz>& seite(int index) const { return m_seiten.at(index); }

    // Prepares the device for the page format (A4 portrait, no device margins); painting needs it.
    static void seiteEinrichten(QPagedPaintDevice& device);
    // Paints every page; pages after the first are started with newPage().
    void zeichnen(QPagedPaintDevice& device) const;
    // Paints one page on a painter already open on a device set up by seiteEinrichten.
    void zeichneSeite(QPainter& painter, double pixelProMm, int index) const;

private:
    void layout(int zeilen, const std::function<qint64(int)>& gruppenSchluessel);
    void neueSeite(double& y);
    double fussOben() const { return kSeiteHoehe - m_unten - m_seitenfuss.hoeheMm; }

    double m_links = 15, m_rechts = 5, m_oben = 5, m_unten = 5;
    Band m_seitenkopf, m_gruppenkopf, m_detail, m_seitenfuss, m_keineDaten;
    QVector<QVector<Platz>> m_seiten;
    QVector<Gruppe> m_gruppen;
};
