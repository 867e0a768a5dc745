#include "platform/qt/elementi.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QFontMetricsF>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "platform/qt/immagini.h"
#include "platform/qt/testo_qt.h"
#include "table/tavolo.h"

namespace velastro {

namespace {

// Lines and frames are one pixel wide at the design size.
constexpr double TRATTO = 1.0 / PX;
// The inner margin of a text box, two pixels at the design size.
constexpr double MARGINE = 2.0 / PX;
// Type of the lists, the label and the button (points).
constexpr double PUNTI_CONTROLLI = 8.0;

int bottone(Qt::MouseButton b) { return b == Qt::RightButton ? 2 : 1; }

// Calls `azione` when the watched widget gets a completed left click (press and release inside).
class FiltroClic final : public QObject {
public:
    FiltroClic(QObject* genitore, std::function<void()> azione) : QObject(genitore), azione_(std::move(azione)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            premuto_ = static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
        } else if (e->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(e);
            auto* w = qobject_cast<QWidget*>(o);
            if (premuto_ && m->button() == Qt::LeftButton && w && w->rect().contains(m->position().toPoint()))
                azione_();
            premuto_ = false;
        }
        return false;
    }

private:
    std::function<void()> azione_;
    bool premuto_ = false;
};

}  // namespace

// --- The bare table --------------------------------------------------------------------------

ElementoSuperficie::ElementoSuperficie(Contesto& c) : c_(c), immagine_(new QImage) {
    setFlag(ItemClipsChildrenToShape);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
}

ElementoSuperficie::~ElementoSuperficie() { delete immagine_; }

QRectF ElementoSuperficie::boundingRect() const { return {0, 0, c_.t.larghezza_tavolo, c_.t.altezza_tavolo}; }

const QImage& ElementoSuperficie::immagine() const { return *immagine_; }

void ElementoSuperficie::sincronizza() {
    if (c_.t.superficie.versione != versione_vista_) {
        versione_vista_ = c_.t.superficie.versione;
        update();
    }
}

std::string ElementoSuperficie::chiave_scritta(const OpDisegno& op) {
    std::string k(reinterpret_cast<const char*>(&op.x1), sizeof op.x1);
    k.append(reinterpret_cast<const char*>(&op.y1), sizeof op.y1);
    k.append(reinterpret_cast<const char*>(&op.dimensione), sizeof op.dimensione);
    k.append(op.testo);
    return k;
}

void ElementoSuperficie::ridisegna(double k) {
    const QRectF tavolo = boundingRect();
    const QSize pixel(std::max(1, static_cast<int>(std::ceil(tavolo.width() * k))),
                      std::max(1, static_cast<int>(std::ceil(tavolo.height() * k))));
    if (immagine_->size() != pixel) *immagine_ = QImage(pixel, QImage::Format_RGB32);
    immagine_->fill(colore_qt(colore::TAVOLO));
    scala_ = k;
    disegnate_ = 0;
    scritte_.clear();
    disegna_operazioni(0);
}

void ElementoSuperficie::disegna_operazioni(size_t da) {
    const auto& ops = c_.t.superficie.ops;
    // The seat names are printed again at every turn, over the earlier prints. With smoothed
    // type the edges of the earlier prints would show through; a print that a later identical
    // one covers is therefore left out, so a reprint looks exactly like a single print.
    std::vector<bool> coperta(ops.size(), false);
    {
        std::unordered_set<std::string> dopo;
        for (size_t i = ops.size(); i-- > da;) {
            if (ops[i].tipo != OpDisegno::Scritta) continue;
            coperta[i] = !dopo.insert(chiave_scritta(ops[i])).second;
        }
    }
    QPainter p(immagine_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scala_, scala_);
    // A fill (an erase, mostly) covers whole device pixels: snapped outwards and not smoothed,
    // so that erasing a strip at a time leaves no seams of what lay there.
    const auto riempi = [&p, this](const QRectF& r, const QColor& colore) {
        const QRect pixel(QPoint(static_cast<int>(std::floor(r.left() * scala_)),
                                 static_cast<int>(std::floor(r.top() * scala_))),
                          QPoint(static_cast<int>(std::ceil(r.right() * scala_)) - 1,
                                 static_cast<int>(std::ceil(r.bottom() * scala_)) - 1));
        p.save();
        p.resetTransform();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(pixel, colore);
        p.restore();
    };
    for (size_t i = da; i < ops.size(); ++i) {
        const OpDisegno& op = ops[i];
        const QColor colore = colore_qt(op.colore);
        switch (op.tipo) {
            case OpDisegno::Riempi:
                riempi(QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)).normalized(), colore);
                break;
            case OpDisegno::Riquadro:
                p.setPen(QPen(colore, TRATTO));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)).normalized());
                break;
            case OpDisegno::Linea:
                p.setPen(QPen(colore, TRATTO));
                p.drawLine(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
                break;
            case OpDisegno::Scritta: {
                scritte_.insert(chiave_scritta(op));
                if (coperta[i]) break;
                const QRectF r(op.x1, op.y1, 4 * c_.t.larghezza_tavolo, 4 * punti_in_unita(op.dimensione));
                constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
                // An opaque print hides what lay under its characters' cells and under the type
                // itself, however wide the face draws it.
                if (op.opaca)
                    riempi(QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2))
                               .normalized()
                               .united(misura_testo(p, r, op.dimensione, flags, qs(op.testo))),
                           colore_qt(op.sfondo));
                disegna_testo(p, r, op.dimensione, flags, qs(op.testo), colore_qt(op.colore));
                break;
            }
            case OpDisegno::Incolla: {
                // A negative width mirrors the picture, which then extends leftwards from x.
                const bool specchio = op.x2 < 0;
                const QRectF dest(specchio ? op.x1 + op.x2 : op.x1, op.y1, std::abs(op.x2), op.y2);
                disegna_immagine(p, c_.immagini, op.img, dest, specchio);
                break;
            }
        }
    }
    disegnate_ = ops.size();
}

void ElementoSuperficie::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    const QTransform t = p->worldTransform();
    const double dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    const double k = std::abs(t.m11()) * dpr;
    if (k <= 0 || !std::isfinite(k)) return;
    const Superficie& s = c_.t.superficie;
    if (immagine_->isNull() || std::abs(k - scala_) > 1e-9) {
        ridisegna(k);
    } else if (s.versione != versione_) {
        // Only appended operations since the last painting: paint just those. Anything else
        // (a clear) repaints from the start.
        const uint64_t nuove_versioni = s.versione - versione_;
        bool solo_aggiunte = s.ops.size() >= disegnate_ && nuove_versioni == s.ops.size() - disegnate_;
        // A reprint of a text already in the image needs the image made afresh (see above).
        for (size_t i = disegnate_; solo_aggiunte && i < s.ops.size(); ++i)
            if (s.ops[i].tipo == OpDisegno::Scritta && scritte_.count(chiave_scritta(s.ops[i]))) solo_aggiunte = false;
        if (solo_aggiunte) disegna_operazioni(disegnate_);
        else ridisegna(k);
    }
    versione_ = s.versione;
    if (t.type() <= QTransform::TxScale) {
        const QPointF o = t.map(QPointF(0, 0));
        p->save();
        p->setWorldTransform(QTransform());
        const QPointF origine(std::round(o.x() * dpr) / dpr, std::round(o.y() * dpr) / dpr);
        p->drawImage(QRectF(origine, QSizeF(immagine_->width() / dpr, immagine_->height() / dpr)), *immagine_);
        p->restore();
    } else {
        p->drawImage(boundingRect(), *immagine_);
    }
}

void ElementoSuperficie::mousePressEvent(QGraphicsSceneMouseEvent* e) { e->accept(); }

void ElementoSuperficie::mouseReleaseEvent(QGraphicsSceneMouseEvent* e) {
    if (e->button() == Qt::LeftButton && boundingRect().contains(e->pos()))
        c_.coda.accoda([](Tavolo& t) { t.tavolo_Click(); });
}

// --- Controls ----------------------------------------------------------------------------------

Elemento::Elemento(Contesto& c, Controllo& controllo, QGraphicsItem* genitore, const Controllo* contenitore)
    : QGraphicsItem(genitore), c_(c), controllo_(controllo), contenitore_(contenitore) {
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    setVisible(false);
}

bool Elemento::mostrato() const {
    const Controllo& k = controllo_;
    return k.Visible && k.Width > 0 && k.Height > 0 && k.Left < c_.t.larghezza_tavolo &&
           k.Top < c_.t.altezza_tavolo && k.Left + k.Width > 0 && k.Top + k.Height > 0;
}

void Elemento::sincronizza() {
    const Controllo& k = controllo_;
    const double w = std::max(0.0, k.Width), h = std::max(0.0, k.Height);
    if (w != w_ || h != h_) {
        prepareGeometryChange();
        w_ = w;
        h_ = h;
    }
    // A control inside a panel is placed relative to the panel, and shows only with it.
    const QPointF posto = contenitore_ ? QPointF(k.Left - contenitore_->Left, k.Top - contenitore_->Top)
                                       : QPointF(k.Left, k.Top);
    if (posto != pos()) setPos(posto);
    if (zValue() != k.z) setZValue(k.z);
    const bool v = visibile();
    if (v != isVisible()) setVisible(v);
}

void Elemento::mousePressEvent(QGraphicsSceneMouseEvent* e) {
    if (!controllo_.Enabled) {
        // A disabled control passes the press to what lies beneath it.
        e->ignore();
        return;
    }
    premuto_ = true;
    if (pressione) {
        auto azione = pressione;
        const int b = bottone(e->button());
        const QPointF punto = e->pos();
        c_.coda.accoda([azione, b, punto](Tavolo& t) { azione(t, b, punto); });
    }
    e->accept();
}

void Elemento::mouseReleaseEvent(QGraphicsSceneMouseEvent* e) {
    if (premuto_ && clic && e->button() == Qt::LeftButton && boundingRect().contains(e->pos())) c_.coda.accoda(clic);
    premuto_ = false;
}

// --- Pictures ----------------------------------------------------------------------------------

ElementoPicture::ElementoPicture(Contesto& c, Picture& p, QGraphicsItem* genitore)
    : Elemento(c, p, genitore, nullptr), p_(p) {}

void ElementoPicture::sincronizza() {
    Elemento::sincronizza();
    if (p_.img != img_ || p_.incorniciata != incorniciata_) {
        img_ = p_.img;
        incorniciata_ = p_.incorniciata;
        update();
    }
}

void ElementoPicture::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    // The picture keeps its natural size; a control narrower than its picture shows only its
    // left part (as a card shrinking from the right on its way out).
    p->save();
    p->setClipRect(boundingRect(), Qt::IntersectClip);
    disegna_immagine(*p, c_.immagini, img_, QRectF(QPointF(0, 0), Immagini::dimensione_naturale(img_)));
    if (incorniciata_) {
        p->setRenderHint(QPainter::Antialiasing, false);
        QPen pen(Qt::black, 2 * TRATTO);
        pen.setJoinStyle(Qt::MiterJoin);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        p->drawRect(boundingRect().adjusted(TRATTO, TRATTO, -TRATTO, -TRATTO));
    }
    p->restore();
}

// --- Text boxes --------------------------------------------------------------------------------

ElementoTesto::ElementoTesto(Contesto& c, TextBox& t, QGraphicsItem* genitore, const Controllo* contenitore,
                             bool con_bordo, bool serif)
    : Elemento(c, t, genitore, contenitore), t_(t), con_bordo_(con_bordo), serif_(serif) {}

void ElementoTesto::sincronizza() {
    Elemento::sincronizza();
    if (t_.Text != testo_ || t_.BackColor != sfondo_ || t_.ForeColor != colore_ || t_.FontSize != punti_) {
        testo_ = t_.Text;
        sfondo_ = t_.BackColor;
        colore_ = t_.ForeColor;
        punti_ = t_.FontSize;
        update();
    }
}

void ElementoTesto::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF r = boundingRect();
    p->fillRect(r, colore_qt(sfondo_));
    if (con_bordo_) {
        p->setPen(QPen(QColor(96, 96, 96), TRATTO));
        p->setBrush(Qt::NoBrush);
        p->drawRect(r.adjusted(TRATTO / 2, TRATTO / 2, -TRATTO / 2, -TRATTO / 2));
    }
    QString testo = qs(testo_);
    int flags = Qt::TextExpandTabs | (t_.centrato ? Qt::AlignHCenter : Qt::AlignLeft);
    if (t_.multiline) {
        testo.remove(QLatin1Char('\r'));
        flags |= Qt::AlignTop | Qt::TextWordWrap;
    } else {
        // A single-line box shows its text on one line, line breaks included.
        testo.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        testo = testo.trimmed().isEmpty() ? QString() : testo;
        flags |= Qt::AlignVCenter | Qt::TextSingleLine;
    }
    p->save();
    if (ritaglia_testo) p->setClipRect(r, Qt::IntersectClip);
    else flags |= Qt::TextDontClip;
    // A text longer than its box (the replay notice, a long name in a message) is set smaller
    // until it fits, rather than cut at the box's edge.
    const QRectF dentro = r.adjusted(MARGINE, MARGINE, -MARGINE, -MARGINE);
    disegna_testo(*p, dentro, punti_che_entrano(*p, dentro, punti_, flags, testo, false, serif_), flags, testo,
                  colore_qt(colore_), false, serif_);
    p->restore();
}

// --- Lists -------------------------------------------------------------------------------------

ElementoLista::ElementoLista(Contesto& c, ListBox& l, QGraphicsItem* genitore)
    : Elemento(c, l, genitore, nullptr), l_(l) {}

int ElementoLista::riga(QPointF punto) const {
    if (punto.x() < 0 || punto.x() >= w_ || punto.y() < 0) return -1;
    const int r = static_cast<int>(punto.y() / ALTEZZA_RIGA);
    return r < static_cast<int>(l_.voci.size()) ? r : -1;
}

void ElementoLista::sincronizza() {
    Elemento::sincronizza();
    if (l_.voci != voci_ || l_.ListIndex != indice_) {
        voci_ = l_.voci;
        indice_ = l_.ListIndex;
        update();
    }
}

void ElementoLista::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF r = boundingRect();
    p->fillRect(r, Qt::white);
    p->save();
    p->setClipRect(r, Qt::IntersectClip);
    for (size_t i = 0; i < voci_.size(); ++i) {
        const QRectF riga_r(0, static_cast<double>(i) * ALTEZZA_RIGA, w_, ALTEZZA_RIGA);
        const bool scelta = static_cast<int>(i) == indice_;
        if (scelta) p->fillRect(riga_r, QColor(0, 0, 128));
        disegna_testo(*p, riga_r.adjusted(MARGINE, 0, -MARGINE, 0), PUNTI_CONTROLLI, Qt::AlignLeft | Qt::AlignVCenter,
                      qs(voci_[i]), scelta ? Qt::white : Qt::black);
    }
    p->restore();
    p->setPen(QPen(QColor(96, 96, 96), TRATTO));
    p->setBrush(Qt::NoBrush);
    p->drawRect(r.adjusted(TRATTO / 2, TRATTO / 2, -TRATTO / 2, -TRATTO / 2));
}

// --- The OK label and the names panel's button ---------------------------------------------------

ElementoEtichetta::ElementoEtichetta(Contesto& c, Label& l, QGraphicsItem* genitore)
    : Elemento(c, l, genitore, nullptr), l_(l) {}

void ElementoEtichetta::sincronizza() {
    Elemento::sincronizza();
    if (l_.Caption != testo_) {
        testo_ = l_.Caption;
        update();
    }
}

void ElementoEtichetta::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    p->fillRect(boundingRect(), colore_qt(colore::ROSSO));
    disegna_testo(*p, boundingRect(), PUNTI_CONTROLLI, Qt::AlignCenter | Qt::TextSingleLine, qs(testo_), Qt::white, true);
}

ElementoBottone::ElementoBottone(Contesto& c, Button& b, QGraphicsItem* genitore)
    : Elemento(c, b, genitore, nullptr), b_(b) {}

void ElementoBottone::sincronizza() {
    Elemento::sincronizza();
    if (b_.Caption != testo_ || b_.ToolTip != suggerimento_) {
        testo_ = b_.Caption;
        suggerimento_ = b_.ToolTip;
        setToolTip(qs(suggerimento_));
        update();
    }
}

void ElementoBottone::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF r = boundingRect();
    p->fillRect(r, colore_qt(colore::ROSSO_SCURO));
    // The red OK strip, centred on the button; without its picture, the caption in white.
    const Immagine striscia{Immagine::OK, 0};
    if (c_.immagini.presente(striscia)) {
        const QSizeF n = Immagini::dimensione_naturale(striscia);
        const QRectF dest(r.center().x() - n.width() / 2, r.center().y() - n.height() / 2, n.width(), n.height());
        p->save();
        p->setClipRect(r, Qt::IntersectClip);
        disegna_immagine(*p, c_.immagini, striscia, dest);
        p->restore();
    } else {
        disegna_testo(*p, r, PUNTI_CONTROLLI, Qt::AlignCenter | Qt::TextSingleLine, qs(testo_), Qt::white, true);
    }
    p->setPen(QPen(QColor(64, 0, 0), TRATTO));
    p->setBrush(Qt::NoBrush);
    p->drawRect(r.adjusted(TRATTO / 2, TRATTO / 2, -TRATTO / 2, -TRATTO / 2));
}

// --- Text boxes with a widget ------------------------------------------------------------------

namespace {
QFont carattere_campo(double punti) {
    QFont f = carattere(false, false);
    // The widget is laid out in design pixels: points at 96 dots per inch.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(punti * 96.0 / 72.0))));
    return f;
}
}  // namespace

EditorTesto::EditorTesto(Contesto& c, TextBox& t, QGraphicsItem* genitore)
    : c_(c), t_(t), proxy_(new QGraphicsProxyWidget(genitore)) {
    proxy_->setScale(1.0 / PX);
    proxy_->setVisible(false);
}

bool EditorTesto::sul_tavolo() const {
    const TextBox& k = t_;
    return k.Visible && k.Width > 0 && k.Height > 0 && k.Left < c_.t.larghezza_tavolo && k.Top < c_.t.altezza_tavolo &&
           k.Left + k.Width > 0 && k.Top + k.Height > 0;
}

void EditorTesto::sincronizza_posto(bool mostrare) {
    QWidget* w = proxy_->widget();
    const QSize dimensione(std::max(1, static_cast<int>(std::lround(t_.Width * PX))),
                           std::max(1, static_cast<int>(std::lround(t_.Height * PX))));
    if (w && w->size() != dimensione) w->setFixedSize(dimensione);
    const QPointF posto(t_.Left, t_.Top);
    if (proxy_->pos() != posto) proxy_->setPos(posto);
    if (proxy_->zValue() != t_.z) proxy_->setZValue(t_.z);
    if (proxy_->isVisible() != mostrare) proxy_->setVisible(mostrare);
}

EditorRegole::EditorRegole(Contesto& c, TextBox& t, QGraphicsItem* genitore)
    : EditorTesto(c, t, genitore), campo_(new QPlainTextEdit) {
    campo_->setReadOnly(true);
    campo_->setFrameShape(QFrame::Box);
    campo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    campo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    campo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    campo_->setContextMenuPolicy(Qt::NoContextMenu);
    campo_->setFont(carattere_campo(t.FontSize));
    QPalette pal = campo_->palette();
    pal.setColor(QPalette::Base, colore_qt(t.BackColor));
    pal.setColor(QPalette::Text, colore_qt(t.ForeColor));
    campo_->setPalette(pal);
    // A click on the text (not on its scroll bar) is a click on the rules box.
    CodaAzioni* coda = &c.coda;
    campo_->viewport()->installEventFilter(
        new FiltroClic(campo_, [coda] { coda->accoda([](Tavolo& tv) { tv.Text2_Click(); }); }));
    proxy_->setWidget(campo_);
}

void EditorRegole::sincronizza() {
    if (t_.Text != testo_) {
        testo_ = t_.Text;
        campo_->setPlainText(qs(testo_));
    }
    sincronizza_posto(sul_tavolo());
}

EditorNome::EditorNome(Contesto& c, TextBox& t, QGraphicsItem* genitore)
    : EditorTesto(c, t, genitore), campo_(new QLineEdit), in_attesa_(std::make_shared<int>(0)) {
    campo_->setMaxLength(t.MaxLength > 0 ? t.MaxLength : 32767);
    campo_->setAlignment(t.centrato ? Qt::AlignCenter : Qt::AlignLeft);
    campo_->setFont(carattere_campo(t.FontSize));
    campo_->setContextMenuPolicy(Qt::NoContextMenu);
    CodaAzioni* coda = &c.coda;
    const int i = t.indice;
    auto in_attesa = in_attesa_;
    // Every change is offered to the game; a refused one is undone at the next synchronisation
    // after the game has seen all of them, which puts back the name the game kept.
    QObject::connect(campo_, &QLineEdit::textEdited, campo_, [coda, i, in_attesa](const QString& testo) {
        ++*in_attesa;
        coda->accoda([i, s = ss(testo), in_attesa](Tavolo& tv) {
            --*in_attesa;
            tv.nome_Change(i, s);
        });
    });
    QObject::connect(campo_, &QLineEdit::textChanged, campo_, [this] { adatta_carattere(); });
    proxy_->setWidget(campo_);
}

void EditorNome::adatta_carattere() {
    // The room for the type: the field less its frame, the line edit's own margins of two
    // pixels a side and the cursor.
    const int cornice = campo_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, campo_);
    const QMargins m = campo_->textMargins();
    const double spazio = campo_->width() - 2 * cornice - m.left() - m.right() - 2 * 2 - 2;
    QFont f = carattere_campo(t_.FontSize);
    while (f.pixelSize() > 6 && QFontMetricsF(f).horizontalAdvance(campo_->text()) > spazio)
        f.setPixelSize(f.pixelSize() - 1);
    if (f != campo_->font()) campo_->setFont(f);
}

void EditorNome::sincronizza() {
    const QString voluto = qs(t_.Text);
    if (*in_attesa_ == 0 && campo_->text() != voluto) {
        // Keep the cursor where the person left it, less what was taken back.
        const int dopo = campo_->cursorPosition() - static_cast<int>(campo_->text().size() - voluto.size());
        campo_->setText(voluto);
        campo_->setCursorPosition(std::clamp(dopo, 0, static_cast<int>(voluto.size())));
    }
    sincronizza_posto(sul_tavolo() && !t_.sola_lettura);
    adatta_carattere();
}

}  // namespace velastro
