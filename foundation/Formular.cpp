#include "foundation/Formular.h"

#include "foundation/Err.h"
#include "foundation/Globala.h"
#include "foundation/Sprak.h"
#include "platform/Meddelanderuta.h"
#include "platform/Testsom.h"
#include "platform/Timglas.h"
#include "platform/db/Databas.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <new>

namespace {

constexpr const char* indexEgenskap = "Index";
constexpr int32_t felMinnetSlut = 7;  // "Out of memory"

// Ends a local event loop when the watched form is hidden, closed or destroyed.
class Stängningsvakt : public QObject {
public:
    Stängningsvakt(QWidget& form, QEventLoop& loop) : m_loop(loop)
    {
        form.installEventFilter(this);
        connect(&form, &QObject::destroyed, &loop, &QEventLoop::quit);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide) m_loop.quit();
        return false;
    }

private:
    QEventLoop& m_loop;
};

void visaModalt(QWidget& form)
{
    if (seam::modalVisning) {
        seam::modalVisning(form);
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(&form)) {
        dialog->exec();
        return;
    }
    // A plain window shown application-modal: a local loop runs until it is
    // hidden or goes away.
    QPointer<QWidget> vakt(&form);
    QEventLoop loop;
    Stängningsvakt stängning(form, loop);
    const Qt::WindowModality förra = form.windowModality();
    if (!form.isVisible()) form.setWindowModality(Qt::ApplicationModal);
    form.show();
    if (form.isVisible()) loop.exec(QEventLoop::DialogExec);
    if (vakt) {
        vakt->removeEventFilter(&stängning);
        // Hidden again, the form takes back its own modality for a later show.
        if (!vakt->isVisible()) vakt->setWindowModality(förra);
    }
}

void sättTahoma(QWidget& w)
{
    QFont f = w.font();
    f.setFamily(QStringLiteral("Tahoma"));
    // Where Tahoma is not installed the system's sans-serif font stands in.
    f.setStyleHint(QFont::SansSerif);
    w.setFont(f);
}

}  // namespace

bool VisaFormulär(QWidget& form, int16_t läge)
{
    Err.clear();
    SättMuspekare(PekareTimglas);
    bool visad = true;
    try {
        if (läge == 1)
            visaModalt(form);
        else
            form.show();
    } catch (const std::bad_alloc&) {
        Err.raise(felMinnetSlut, QStringLiteral("Out of memory"));
        SättMuspekare(PekareStandard);
        Meddelanderuta(ResText(3001), mbUtrop, QCoreApplication::applicationName());
        visad = false;
    } catch (...) {
        // Any other failure to show a form is passed over, as the program
        // always has.
    }
    SättMuspekare(PekareStandard);
    return visad;
}

void SättTahomaFormulär(QWidget& form)
{
    if (!AnvändTahoma) return;
    for (QWidget* k : form.findChildren<QWidget*>()) sättTahoma(*k);
}

void SättTahomaKontroll(QWidget& kontroll)
{
    if (!AnvändTahoma) return;
    sättTahoma(kontroll);
}

int KontrollIndex(const QObject& kontroll)
{
    const QVariant v = kontroll.property(indexEgenskap);
    bool ok = false;
    const int i = v.toInt(&ok);
    return v.isValid() && ok && i >= 0 ? i : -1;
}

void SättKontrollIndex(QObject& kontroll, int index)
{
    kontroll.setProperty(indexEgenskap, index);
}

QLabel* etikett(QWidget* förälder, const QString& namn, const QString& text, const QRect& plats)
{
    auto* l = new QLabel(text, förälder);
    l->setObjectName(namn);
    l->setGeometry(plats);
    return l;
}

QPushButton* knapp(QWidget* förälder, const QString& namn, const QString& text, const QRect& plats)
{
    auto* k = new QPushButton(text, förälder);
    k->setObjectName(namn);
    k->setGeometry(plats);
    k->setAutoDefault(false);
    return k;
}
