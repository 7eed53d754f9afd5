#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QTreeWidget;
class TrptWiegelisteForm;

// The preview of a weigh list: the pages as they print, an outline with one entry per weight class,
// page navigation, zoom, printing and the export to a PDF file.
class TWiegelisteVorschau : public QDialog {
    Q_OBJECT
public:
    TWiegelisteVorschau(TrptWiegelisteForm& report, QWidget* parent = nullptr);
    ~TWiegelisteVorschau() override;

    // Test seam: chooses the export file instead of the file dialog (given the proposed path; empty
    // return: cancelled).
    using DateiWahl = std::function<QString(const QString& vorschlag)>;
    static void setDateiWahl(DateiWahl wahl);

    QPrintPreviewWidget* vorschau() const { return ppvVorschau; }
    QTreeWidget* gliederung() const { return tvGliederung; }

    void PdfExportieren();
    void Drucken();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QAction* aktion(const char* name, const QString& text, int standardIcon);
    void seiteAnzeigen();
    void geheZuSeite(int seite);

    TrptWiegelisteForm& m_report;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* ppvVorschau = nullptr;
    QTreeWidget* tvGliederung = nullptr;
    QLabel* lblSeite = nullptr;
};
