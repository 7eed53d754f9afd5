/*
 * Shows the about dialog with an icon, the product name, module, edition and version. The
 * constructor builds and names the widgets and then translates the form. showEvent fills in the
 * module text and the version each time the dialog appears, then sizes the dialog and centres it
 * on its screen.
 */
#include "reports/AboutForm.h"

#include "app/Texts.h"
#include "platform/ProgramVersion.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// The program icon: a white belt knot on the suite's blue.
QPixmap programmBild(const QColor& grund) {
    // Draws on a transparent 48-pixel square: a rounded tile in the given colour, a white
    // horizontal band, two white strips hanging from the band's centre and a circle over the point
    // where they meet.
    QPixmap bild(48, 48);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(grund);
    p.drawRoundedRect(QRectF(1, 1, 46, 46), 8, 8);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 20, 36, 7));
    p.save();
    p.translate(24, 27);
    p.rotate(25);
    p.drawRect(QRectF(-2, 0, 5, 16));
    // Rotating by -50 after +25 leaves the second strip at -25 degrees, mirroring the first.
    p.rotate(-50);
    p.drawRect(QRectF(-3, 0, 5, 16));
    // restore drops the translation and rotation, so the circle is placed in plain pixel
    // coordinates.
    p.restore();
    p.drawEllipse(QPointF(24, 23.5), 5, 5);
    return bild;
}

// Returns the label it was given, so a label can be created and named in one expression.
QLabel* benannt(QLabel* label, const char* name) {
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
} // namespace

TAboutForm::TAboutForm(QWidget* parent, const QString& version)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_version(version.isEmpty() ? programVersion() : version) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("Information"));

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ProgramIconJudo = benannt(new QLabel(panel), "ProgramIconJudo");
    ProgramIconJudo->setPixmap(programmBild(QColor(43, 87, 154)));
    ProgramIconKarate = benannt(new QLabel(panel), "ProgramIconKarate");
    ProgramIconKarate->setPixmap(programmBild(QColor(160, 40, 40)));
    // The Karate icon shares the Judo icon's grid cell and starts hidden, so only one of the two
    // shows.
    ProgramIconKarate->setVisible(false);
    ProductName = benannt(new QLabel(QStringLiteral("Randolin 6"), panel), "ProductName");
    QFont gross = ProductName->font();
    gross.setPointSizeF(gross.pointSizeF() * 1.6);
    gross.setBold(true);
    ProductName->setFont(gross);
    lblModul = benannt(new QLabel(panel), "lblModul");
    lblEdition = benannt(new QLabel(QStringLiteral("Judo Edition"), panel), "lblEdition");
    lblVersion = benannt(new QLabel(panel), "lblVersion");

    auto* raster = new QGridLayout(panel);
    raster->setContentsMargins(16, 16, 24, 16);
    raster->setHorizontalSpacing(16);
    // Both icons span rows 0 to 3 of column 0, beside the four lines of text.
    raster->addWidget(ProgramIconJudo, 0, 0, 4, 1, Qt::AlignTop);
    raster->addWidget(ProgramIconKarate, 0, 0, 4, 1, Qt::AlignTop);
    raster->addWidget(ProductName, 0, 1);
    raster->addWidget(lblModul, 1, 1);
    raster->addWidget(lblEdition, 2, 1);
    raster->addWidget(lblVersion, 3, 1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(ok);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(panel);
    spalte->addLayout(unten);

    // Translation runs last, once every widget exists and carries its object name.
    FormUebersetzen(this, QStringLiteral("AboutForm"));
}

void TAboutForm::showEvent(QShowEvent* event) {
    // The module text is looked up on every show, and the adjustSize call below then fits the
    // dialog to the texts set here.
    lblModul->setText(
        Uebersetze(QStringLiteral("Standard"), QStringLiteral("WM"), QStringLiteral("Wiegemodul")));
    lblVersion->setText(m_version);
    adjustSize();
    // The dialog is centred on the available area of its current screen; centring is skipped when
    // no screen is known.
    if (QScreen* bildschirm = screen())
        move(bildschirm->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}
