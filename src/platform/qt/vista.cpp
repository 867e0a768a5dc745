/*
 * Shows the scene scaled uniformly to fit the window, centred across and aligned to the top,
 * without frame or scroll bars. Keys, and presses outside every item, become calls on Tavolo in
 * the queue rather than being run at once. A change of scale is reported through scala_cambiata,
 * so pictures are rendered afresh. primo_disegno runs once after the first paint, and disegni
 * counts every paint.
 */
#include "platform/qt/vista.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <algorithm>

#include "platform/qt/coda_azioni.h"
#include "platform/qt/testo_qt.h"
#include "table/tavolo.h"

namespace velastro {

VistaTavolo::VistaTavolo(QGraphicsScene* scena, CodaAzioni& coda, QWidget* genitore)
    : QGraphicsView(scena, genitore), coda_(coda) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundBrush(colore_qt(colore::TAVOLO));
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setOptimizationFlag(QGraphicsView::DontAdjustForAntialiasing, true);
    // With no anchor, setTransform in adatta does not scroll the view; placement comes from the
    // alignment.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
}

void VistaTavolo::adatta() {
    const QRectF tavolo = sceneRect();
    const QSize v = viewport()->size();
    if (v.width() <= 0 || v.height() <= 0 || tavolo.isEmpty()) return;  // minimized: nothing moves
    // The smaller ratio makes the whole table fit. A 1920 × 1000 viewport on an 800 × 600 table
    // gives min(2.4, 1.667) = 1.667.
    const double s = std::min(v.width() / tavolo.width(), v.height() / tavolo.height());
    // An unchanged scale leaves the transform and the picture cache alone.
    if (s == scala_) return;
    scala_ = s;
    setTransform(QTransform::fromScale(s, s));
    if (scala_cambiata) scala_cambiata();
}

void VistaTavolo::resizeEvent(QResizeEvent* e) {
    QGraphicsView::resizeEvent(e);
    adatta();
}

void VistaTavolo::paintEvent(QPaintEvent* e) {
    // A scale of 0 means the view was never fitted, as when a paint comes before any resize.
    if (scala_ == 0) adatta();
    QGraphicsView::paintEvent(e);
    ++disegni;
    if (!disegnato_) {
        disegnato_ = true;
        if (primo_disegno) primo_disegno();
    }
}

// A press outside every item (the green beyond the table's edge) is a press on the bare table.
void VistaTavolo::mousePressEvent(QMouseEvent* e) {
    QGraphicsView::mousePressEvent(e);
    // An unaccepted left press means no item took it; the flag turns the coming release into a
    // click on the bare table.
    premuto_fuori_ = !e->isAccepted() && e->button() == Qt::LeftButton;
    if (premuto_fuori_) e->accept();
}

void VistaTavolo::mouseDoubleClickEvent(QMouseEvent* e) {
    // A quick second click counts as another click: the dealer draw asks for three in a row.
    QGraphicsView::mouseDoubleClickEvent(e);
    premuto_fuori_ = !e->isAccepted() && e->button() == Qt::LeftButton;
    if (premuto_fuori_) e->accept();
}

// Keys go to the table unless a text box on it has the focus (a name being typed, the rules).
void VistaTavolo::keyPressEvent(QKeyEvent* e) {
    // Acts only when no item has focus and no modifier other than the keypad one is held, so the
    // keypad's Enter counts too.
    if (scene() && scene()->focusItem() == nullptr && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (e->key()) {
            case Qt::Key_Space:
                coda_.accoda([](Tavolo& t) { t.Form_KeyDown(Tasto::Spazio); });
                e->accept();
                return;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                coda_.accoda([](Tavolo& t) { t.Form_KeyDown(Tasto::Invio); });
                e->accept();
                return;
            default:
                break;
        }
    }
    // Every other key, or any key while a text box has focus, goes to the scene.
    QGraphicsView::keyPressEvent(e);
}

void VistaTavolo::mouseReleaseEvent(QMouseEvent* e) {
    // The click on the table is counted on the release that follows an outside press.
    if (premuto_fuori_ && e->button() == Qt::LeftButton) {
        premuto_fuori_ = false;
        coda_.accoda([](Tavolo& t) { t.tavolo_Click(); });
        e->accept();
        return;
    }
    QGraphicsView::mouseReleaseEvent(e);
}

}  // namespace velastro
