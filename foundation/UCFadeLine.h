#pragma once
// The fading line under the heading of the dialog windows: a band filled with
// rows of a 271 x 1 pixel tile that fades from white to light blue and back,
// between two thin lines at its top and bottom edges. It fills whatever size
// the host gives it; the tiles are the members of the image array ImFade,
// loaded as the band grows and never unloaded.

#include <QImage>
#include <QObject>
#include <QVector>
#include <QWidget>

class Linje;

// One member of ImFade: its place in twips.
class FadeBild : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Index MEMBER Index)
    Q_PROPERTY(double Left MEMBER Left)
    Q_PROPERTY(double Top MEMBER Top)
    Q_PROPERTY(bool Visible MEMBER Visible)
public:
    FadeBild(QObject* ägare, int index);
    int Index;
    double Left = 0, Top = 0;
    bool Visible = false;
};

class UCFadeLine : public QWidget {
    Q_OBJECT
public:
    explicit UCFadeLine(QWidget* parent = nullptr);

    // The tile, 271 x 1 pixels.
    static QImage Fade();
    int antalLaddade() const { return int(m_bilder.size()); }

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void UserControl_Resize();

    Linje* LineTopp = nullptr;
    Linje* LineBotten = nullptr;
    QVector<FadeBild*> m_bilder;   // ImFade(1) .. ImFade(n)
    QImage m_bild;
};
