/*
 * Lays a banded report out on A4 pages and paints it. setDaten splits the sorted rows into groups
 * and places every band as a Platz, with its y position and Kontext, in a per-page list. zeichnen
 * then walks those lists and calls each band's painter with a rectangle in millimetres and a
 * Flaeche that turns millimetres into device pixels. Bands and margins must be set before
 * setDaten, since layout reads their heights; painting reads only the stored pages.
 */
#include "reports/BandReport.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

void BandReport::Flaeche::text(double x, double y, double w, double h, const QString& text,
                               int ausrichtung) const {
    const QRectF box = rect(x, y, w, h);
    // Measured with the device's own metrics, since the box is already in device pixels. The
    // single-line flag keeps a long text from wrapping below its box.
    const QString gekuerzt =
        QFontMetricsF(m_painter.font(), m_painter.device()).elidedText(text, Qt::ElideRight, box.width());
    m_painter.drawText(box, ausrichtung | Qt::TextSingleLine, gekuerzt);
}

void BandReport::Flaeche::linie(double x1, double x2, double y, double dickePt) const {
    m_painter.save();
    // Points become millimetres first (0.5 pt gives 0.5 × 25.4 / 72 ≈ 0.18 mm), then pixels. The
    // flat cap ends the line exactly at x1 and x2.
    m_painter.setPen(QPen(Qt::black, px(dickePt * 25.4 / 72.0), Qt::SolidLine, Qt::FlatCap));
    m_painter.drawLine(QPointF(px(x1), px(y)), QPointF(px(x2), px(y)));
    m_painter.restore();
}

void BandReport::Flaeche::flaeche(double x, double y, double w, double h, const QColor& farbe) const {
    m_painter.fillRect(rect(x, y, w, h), farbe);
}

void BandReport::setRaender(double links, double rechts, double oben, double unten) {
    m_links = links;
    m_rechts = rechts;
    m_oben = oben;
    m_unten = unten;
}

void BandReport::setDaten(int zeilen, const std::function<qint64(int)>& gruppenSchluessel) {
    // Band heights and margins are read only during layout, so a later setter changes nothing
    // until setDaten runs again.
    layout(zeilen, gruppenSchluessel);
}

void BandReport::neueSeite(double& y) {
    const Kontext leer;
    // Header and footer are placed as soon as the page opens, with the footer fixed above the
    // bottom margin. Page numbers are filled in after layout.
    m_seiten.append({Platz{Art::Seitenkopf, m_oben, leer}, Platz{Art::Seitenfuss, fussOben(), leer}});
    y = m_oben + m_seitenkopf.hoeheMm;
}

void BandReport::layout(int zeilen, const std::function<qint64(int)>& gruppenSchluessel) {
    m_seiten.clear();
    m_gruppen.clear();
    // Groups first: a group header shows the size of its group before its rows are placed.
    for (int z = 0; z < zeilen; ++z) {
        // Only neighbouring rows are compared, which is why rows must arrive sorted. Keys 5, 5, 7,
        // 5 give three groups of 2, 1 and 1 rows.
        if (z == 0 || gruppenSchluessel(z) != gruppenSchluessel(z - 1))
            m_gruppen.append(Gruppe{z, 0, 0});
        ++m_gruppen.last().zeilen;
    }
    double y = 0;
    if (m_gruppen.isEmpty()) {
        neueSeite(y);
        // With no rows, the result is one page with header, footer and the no-data band just under
        // the header.
        m_seiten.last().append(Platz{Art::KeineDaten, y, Kontext{}});
    }
    for (int g = 0; g < m_gruppen.size(); ++g) {
        Gruppe& gruppe = m_gruppen[g];
        // Every group begins on a page of its own; its header is not repeated on the pages it runs on.
        neueSeite(y);
        // Read after neueSeite, so the size is the new page's 1-based number.
        gruppe.ersteSeite = static_cast<int>(m_seiten.size());
        Kontext kopf;
        kopf.zeile = gruppe.ersteZeile;
        kopf.gruppe = g;
        kopf.gruppenZeilen = gruppe.zeilen;
        m_seiten.last().append(Platz{Art::Gruppenkopf, y, kopf});
        y += m_gruppenkopf.hoeheMm;
        for (int i = 0; i < gruppe.zeilen; ++i) {
            // A row that would reach into the footer starts a new page. The tiny tolerance keeps a
            // row that ends exactly at the footer's top, despite floating-point sums.
            if (y + m_detail.hoeheMm > fussOben() + 1e-9)
                neueSeite(y);
            Kontext detail = kopf;
            detail.zeile = gruppe.ersteZeile + i;
            detail.zeileInGruppe = i;
            m_seiten.last().append(Platz{Art::Detail, y, detail});
            y += m_detail.hoeheMm;
        }
    }
    // Second pass, because the page count is known only now.
    const int seiten = static_cast<int>(m_seiten.size());
    for (int s = 0; s < seiten; ++s)
        for (Platz& platz : m_seiten[s]) {
            platz.kontext.seite = s + 1;
            platz.kontext.seiten = seiten;
        }
}

void BandReport::seiteEinrichten(QPagedPaintDevice& device) {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    // A printer may refuse margins below its own; the report keeps its margins itself and paints from
    // the paper's corner (a printer in full-page mode), so a refusal changes nothing.
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void BandReport::zeichneSeite(QPainter& painter, double pixelProMm, int index) const {
    const Flaeche flaeche(painter, pixelProMm);
    const double breite = kSeiteBreite - m_links - m_rechts;
    // Bands are painted in placement order, so the footer, placed when the page opened, comes
    // before the group header and details.
    for (const Platz& platz : m_seiten.at(index)) {
        const Band* band = nullptr;
        switch (platz.art) {
        case Art::Seitenkopf:
            band = &m_seitenkopf;
            break;
        case Art::Gruppenkopf:
            band = &m_gruppenkopf;
            break;
        case Art::Detail:
            band = &m_detail;
            break;
        case Art::Seitenfuss:
            band = &m_seitenfuss;
            break;
        case Art::KeineDaten:
            band = &m_keineDaten;
            break;
        }
        if (band->zeichnen) {
            // save and restore keep one band's font, pen or brush from leaking into the next.
            painter.save();
            band->zeichnen(flaeche, QRectF(m_links, platz.yMm, breite, band->hoeheMm), platz.kontext);
            painter.restore();
        }
    }
}

void BandReport::zeichnen(QPagedPaintDevice& device) const {
    QPainter painter(&device);
    // The painter starts at the paper's corner (no device margins), in device pixels.
    const double pixelProMm = device.logicalDpiX() / 25.4;
    for (int s = 0; s < seitenzahl(); ++s) {
        if (s > 0)
            device.newPage();
        zeichneSeite(painter, pixelProMm, s);
    }
}
