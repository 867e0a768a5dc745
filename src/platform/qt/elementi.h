#pragma once
// The scene items that mirror the table's controls. Each item follows one control of the game:
// its place, size, visibility, stacking and content are copied from the control at every
// synchronisation, and a press or click on it is recorded as input for the game's handler.
// Coordinates are table units; the view scales them to the window.
#include <QGraphicsItem>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/qt/coda_azioni.h"
#include "table/controlli.h"

class QGraphicsProxyWidget;
class QLineEdit;
class QPlainTextEdit;
class QImage;

namespace velastro {

class Immagini;
class Tavolo;

// What the window offers every item: the game, the artwork and the input queue.
struct Contesto {
    Tavolo& t;
    Immagini& immagini;
    CodaAzioni& coda;
};

// The bare table: the persistent drawing (the display list of the drawing surface) painted into a
// backing image at the current scale. It is the parent of every other item and clips them to the
// table; a click on it is a click on the bare table.
class ElementoSuperficie final : public QGraphicsItem {
public:
    explicit ElementoSuperficie(Contesto& c);
    ~ElementoSuperficie() override;
    QRectF boundingRect() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
    void sincronizza();
    // The backing image as last painted (for tests), and how many paint operations it holds.
    const QImage& immagine() const;
    size_t operazioni_disegnate() const { return disegnate_; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;

private:
    void ridisegna(double k);
    void disegna_operazioni(size_t da);
    // The same text printed again at the same place and size: the later print covers it.
    static std::string chiave_scritta(const OpDisegno& op);

    Contesto& c_;
    QImage* immagine_;
    double scala_ = 0;            // device pixels per table unit of the backing image
    uint64_t versione_ = ~0ull;   // the surface's version last painted
    size_t disegnate_ = 0;        // operations already in the backing image
    uint64_t versione_vista_ = ~0ull;  // the version last asked to be repainted
    std::unordered_set<std::string> scritte_;  // the texts in the backing image
};

// An item that mirrors one control.
class Elemento : public QGraphicsItem {
public:
    Elemento(Contesto& c, Controllo& controllo, QGraphicsItem* genitore, const Controllo* contenitore);
    QRectF boundingRect() const override { return {0, 0, w_, h_}; }
    // Copies place, size, visibility and stacking from the control; subclasses add content.
    virtual void sincronizza();
    const Controllo& controllo() const { return controllo_; }

    // What a press does (button 1 left, 2 right; the point in the control's own units) and what
    // a completed left click does. Either may be empty; a control with neither still takes the
    // press, so that it never counts as a click on the table beneath.
    std::function<void(Tavolo&, int bottone, QPointF punto)> pressione;
    std::function<void(Tavolo&)> clic;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;
    // Whether the control shows at all: visible, not empty, and not parked off the table.
    bool mostrato() const;
    virtual bool visibile() const { return mostrato(); }

    Contesto& c_;
    Controllo& controllo_;
    const Controllo* contenitore_;  // the panel that holds this control, or null
    double w_ = 0, h_ = 0;
    bool premuto_ = false;
};

class ElementoPicture final : public Elemento {
public:
    ElementoPicture(Contesto& c, Picture& p, QGraphicsItem* genitore);
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
    void sincronizza() override;

private:
    Picture& p_;
    Immagine img_;
    bool incorniciata_ = false;
};

class ElementoTesto final : public Elemento {
public:
    ElementoTesto(Contesto& c, TextBox& t, QGraphicsItem* genitore, const Controllo* contenitore, bool con_bordo,
                  bool serif);
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
    void sincronizza() override;
    // False only in tests: the text is then painted without being cut at the box's edges, so
    // that a text that does not fit shows where it overflows.
    static inline bool ritaglia_testo = true;

protected:
    // A name box being edited is shown by its edit field instead.
    bool visibile() const override { return mostrato() && t_.sola_lettura; }

private:
    TextBox& t_;
    bool con_bordo_, serif_;
    std::string testo_;
    uint32_t sfondo_ = 0, colore_ = 0;
    double punti_ = 0;
};

class ElementoLista final : public Elemento {
public:
    ElementoLista(Contesto& c, ListBox& l, QGraphicsItem* genitore);
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
    void sincronizza() override;
    static constexpr double ALTEZZA_RIGA = 10;  // table units (16 pixels at the design size)
    // The entry under a point of the list, or -1.
    int riga(QPointF punto) const;

private:
    ListBox& l_;
    std::vector<std::string> voci_;
    int indice_ = -2;
};

class ElementoEtichetta final : public Elemento {
public:
    ElementoEtichetta(Contesto& c, Label& l, QGraphicsItem* genitore);
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
    void sincronizza() override;

private:
    Label& l_;
    std::string testo_;
};

class ElementoBottone final : public Elemento {
public:
    ElementoBottone(Contesto& c, Button& b, QGraphicsItem* genitore);
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
    void sincronizza() override;

private:
    Button& b_;
    std::string testo_, suggerimento_;
};

// A text box shown through a real widget: the rules box (read-only, scrolling) and the name boxes
// while the names panel is open (editable). The widget is laid out in design pixels and scaled
// down by PX, so its type has the same size as the painted text.
class EditorTesto {
public:
    virtual ~EditorTesto() = default;
    virtual void sincronizza() = 0;
    QGraphicsProxyWidget* proxy() const { return proxy_; }

protected:
    EditorTesto(Contesto& c, TextBox& t, QGraphicsItem* genitore);
    bool sul_tavolo() const;
    void sincronizza_posto(bool mostrare);
    Contesto& c_;
    TextBox& t_;
    QGraphicsProxyWidget* proxy_;
};

class EditorRegole final : public EditorTesto {
public:
    EditorRegole(Contesto& c, TextBox& t, QGraphicsItem* genitore);
    void sincronizza() override;
    QPlainTextEdit* campo() const { return campo_; }

private:
    QPlainTextEdit* campo_;
    std::string testo_;
};

class EditorNome final : public EditorTesto {
public:
    EditorNome(Contesto& c, TextBox& t, QGraphicsItem* genitore);
    void sincronizza() override;
    QLineEdit* campo() const { return campo_; }

private:
    // Sets the field's type smaller while its name would not fit it whole (nine wide letters).
    void adatta_carattere();
    QLineEdit* campo_;
    std::shared_ptr<int> in_attesa_;  // edits recorded and not yet seen by the game
};

}  // namespace velastro
