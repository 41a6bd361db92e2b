/*
 * Decides whether the visual style is in effect and applies it to colours and frames. InitXPStil
 * runs the steps in order: version, manifest, theme settings, the combined flag XPStilAktiv, and
 * last the colours, which depend on the scheme name and the ÄrWindowsVista flag set before them.
 * The results stay in process-wide variables, and XPRamFix must run after InitXPStil because it
 * acts on XPStilAktiv.
 */
#include "foundation/XPStil.h"

#include "foundation/Globala.h"
#include "foundation/cRegTool.h"
#include "platform/Register.h"
#include "platform/Systemfarger.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QWidget>

namespace {
// Fifteen twips make one pixel, and the division drops any remainder: 30 gives 2 and 45 gives 3.
constexpr int px(int twips) { return twips / 15; }
}  // namespace

Versionspost HämtaVersionspost()
{
    // This platform answers as a current system of the NT family would.
    return {6, 1, 2};
}

QString ManifestSökväg()
{
    // ProgramKatalog is joined as it stands, so it must already end in a separator.
    // completeBaseName drops only the last extension.
    return ProgramKatalog + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
           QStringLiteral(".exe.manifest");
}

bool HämtaWindowsVersion(const Versionspost& v)
{
    ÄrWindowsVista = v.major > 5;
    // Version 5.1 on platform 2 passes and 5.0 does not; any major version above 5 passes whatever
    // the platform.
    return v.major > 5 || (v.plattform > 1 && v.major >= 5 && v.minor >= 1);
}

bool HämtaWindowsVersion() { return HämtaWindowsVersion(HämtaVersionspost()); }

void LäsTemaInställning()
{
    cRegTool verktyg;
    const QString aktiv =
        verktyg.GetRegValue(reg::HKEY_CURRENT_USER, TemaNyckel + QStringLiteral("ThemeActive"), QString()).toString();
    // "The number at the start of the text": "1", " 1", "1 (on)".
    QString siffror;
    for (QChar c : aktiv.trimmed()) {
        if (!c.isDigit()) break;
        siffror += c;
    }
    // The whole leading number must be 1: "10" and a missing value both mean inactive.
    // TemaFärgNamn is read only for an active theme and otherwise keeps its earlier value.
    TemaAktivt = !siffror.isEmpty() && siffror.toLongLong() == 1;
    if (TemaAktivt)
        TemaFärgNamn =
            verktyg.GetRegValue(reg::HKEY_CURRENT_USER, TemaNyckel + QStringLiteral("ColorName"), QString()).toString();
}

void VäljXPFärger()
{
    const uint32_t c = Systemfärg(Systemfärgindex::AktivRubrik);
    // Either the scheme name or the caption colour is enough, and the first match wins. XPFärg7 is
    // set in this branch alone.
    if (TemaFärgNamn == QLatin1String("NormalColor") || c == RGB(0, 84, 227)) {
        XPFärg1 = RGB(127, 157, 185);
        XPFärg2 = RGB(182, 207, 248);
        XPFärg3 = RGB(77, 97, 133);
        XPFärg4 = RGB(59, 97, 156);
        XPFärg7 = ÄrWindowsVista ? RGB(211, 223, 244) : RGB(182, 207, 248);
    } else if (TemaFärgNamn == QLatin1String("HomeStead") || c == RGB(139, 161, 105)) {
        XPFärg1 = RGB(164, 185, 127);
        XPFärg2 = RGB(214, 223, 201);
        XPFärg3 = RGB(91, 107, 75);
        XPFärg4 = RGB(96, 128, 88);
    } else if (TemaFärgNamn == QLatin1String("Metallic") || c == RGB(192, 192, 192)) {
        XPFärg1 = RGB(165, 172, 178);
        XPFärg2 = RGB(236, 236, 241);
        XPFärg3 = RGB(63, 61, 61);
        XPFärg4 = RGB(124, 124, 148);
    } else {
        XPFärg1 = Systemfärg(Systemfärgindex::InaktivRubrik);
        XPFärg2 = Systemfärg(Systemfärgindex::InaktivRubriktext);
        XPFärg3 = Systemfärg(Systemfärgindex::Knapptext);
        XPFärg4 = RGB(59, 97, 156);
    }
}

void InitXPStil()
{
    // Cleared first because both checks are passed over when the version test fails.
    ManifestFinns = false;
    TemaAktivt = false;
    ÄrWindowsXP = HämtaWindowsVersion();
    if (ÄrWindowsXP) {
        ManifestFinns = QFileInfo::exists(ManifestSökväg());
        LäsTemaInställning();
    }
    XPStilAktiv = ÄrWindowsXP && ManifestFinns && TemaAktivt;
    if (XPStilAktiv) VäljXPFärger();
}

void XPRamFix(QWidget& form, int16_t& TopMarginal)
{
    if (!XPStilAktiv) return;
    int n = 1;
    for (QGroupBox* ram : form.findChildren<QGroupBox*>()) {
        // The list is taken before the panel is created, so the panel is not moved into itself.
        const QList<QWidget*> barn = ram->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        auto* pic = new QWidget(ram);
        pic->setObjectName(QStringLiteral("XPPic%1").arg(n++));
        pic->setGeometry(px(30), px(TopMarginal), ram->width() - px(30) - px(45),
                         ram->height() - px(TopMarginal) - px(45));
        // Without this a child widget lets its parent show through, and the palette colour set
        // below would not be painted.
        pic->setAutoFillBackground(true);
        QPalette p = pic->palette();
        p.setColor(QPalette::Window, ram->palette().color(QPalette::Window));
        pic->setPalette(p);
        pic->show();
        // The frame's controls move onto the panel and keep their place on
        // the screen.
        for (QWidget* k : barn) {
            // Controls at the frame's top edge or above stay direct children of the frame.
            if (k->y() <= 0) continue;
            // setParent hides the control, so its state is read first. isHidden tells an
            // explicitly hidden control from one whose form is merely not shown yet.
            const bool dold = k->isHidden();
            // With TopMarginal 240 the panel starts at (2, 16), so a control at (10, 40) moves to
            // (8, 24) inside it.
            const QPoint plats = k->pos() - QPoint(px(30), px(TopMarginal));
            k->setParent(pic);
            k->move(plats);
            if (!dold) k->show();
        }
    }
}
