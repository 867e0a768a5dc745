/*
 * Builds the graphics scene for the table. A bare surface item is the parent of every other item,
 * and each item stands for one control of the game. Each item carries lambdas that turn presses
 * and clicks into calls on Tavolo, and all items share one Contesto holding the table, the
 * pictures and the queue. The rules text and the three player names are edited through editor
 * objects kept apart from the items list. sincronizza pushes the game's state into the surface,
 * then the items in creation order, then the editors.
 */
#include "platform/qt/scena.h"

#include <QGraphicsProxyWidget>

#include "table/tavolo.h"

namespace velastro {

template <class E, class... A>
E* ScenaTavolo::aggiungi(A&&... a) {
    // The shared context always comes first; the rest of the arguments are forwarded to the item's
    // constructor.
    auto* e = new E(contesto_, std::forward<A>(a)...);
    elementi_.push_back(e);
    // A control added twice would map to the item added last.
    per_controllo_[&e->controllo()] = e;
    return e;
}

ScenaTavolo::ScenaTavolo(Tavolo& t, Immagini& immagini, CodaAzioni& coda, QObject* genitore)
    : QGraphicsScene(genitore), contesto_{t, immagini, coda} {
    // Pictures move all the time: a spatial index would only cost.
    setItemIndexMethod(QGraphicsScene::NoIndex);
    // The scene is the table in table units; the view scales it to the window.
    setSceneRect(0, 0, t.larghezza_tavolo, t.altezza_tavolo);
    superficie_ = new ElementoSuperficie(contesto_);
    addItem(superficie_);
    // Every item is a child of the surface, so the scene deletes them along with it.
    QGraphicsItem* tavolo = superficie_;

    // The loop includes index 0, so NUM_CARTE + 1 card items are made; each press passes the
    // card's index and the button.
    for (int i = 0; i <= NUM_CARTE; ++i) {
        auto* e = aggiungi<ElementoPicture>(t.carta[i], tavolo);
        e->pressione = [i](Tavolo& tv, int b, QPointF) { tv.carta_MouseDown(i, b); };
    }
    aggiungi<ElementoPicture>(t.dorsov, tavolo)->clic = [](Tavolo& tv) { tv.dorsov_Click(); };
    auto* tabella = aggiungi<ElementoPicture>(t.Tabella, tavolo);
    // The calling table reports the press in its own pixels.
    tabella->pressione = [](Tavolo& tv, int b, QPointF p) { tv.Tabella_MouseDown(b, p.x() * PX, p.y() * PX); };
    tabella->clic = [](Tavolo& tv) { tv.Tabella_Click(); };

    // The panels along the top edge and the rows they hold.
    auto pannello = [](Tavolo& tv) { tv.pannello_Click(); };
    auto* cornice = aggiungi<ElementoPicture>(t.cornice, tavolo);
    auto* abbinamenti = aggiungi<ElementoPicture>(t.cornice_abbinamenti, tavolo);
    auto* score = aggiungi<ElementoPicture>(t.cornice_score, tavolo);
    auto* orologio = aggiungi<ElementoPicture>(t.DateTime, tavolo);
    aggiungi<ElementoPicture>(t.testo, tavolo)->clic = pannello;
    for (Elemento* e : {static_cast<Elemento*>(cornice), static_cast<Elemento*>(abbinamenti),
                        static_cast<Elemento*>(score), static_cast<Elemento*>(orologio)})
        e->clic = pannello;
    auto riga = [&](TextBox& box, Elemento* dentro) {
        // Each row is a child of its panel and is also handed the panel's control.
        aggiungi<ElementoTesto>(box, dentro, &dentro->controllo(), true, false)->clic = pannello;
    };
    riga(t.HOL, cornice);
    for (int i = 1; i <= 3; ++i) riga(t.txtAbb[i], abbinamenti);
    for (int i = 1; i <= 4; ++i) riga(t.txtScore[i], score);
    for (TextBox* box : {&t.TxtOrologio, &t.txtData, &t.txtGioco, &t.txtTime}) riga(*box, orologio);

    // The dancing figure takes no clicks: they go to what lies beneath it.
    for (int i = 1; i <= 13; ++i) aggiungi<ElementoPicture>(t.Ondrina[i], tavolo)->setAcceptedMouseButtons(Qt::NoButton);

    aggiungi<ElementoTesto>(t.Text4, tavolo, nullptr, false, true)->clic = [](Tavolo& tv) { tv.Text4_Click(); };
    regole_ = std::make_unique<EditorRegole>(contesto_, t.Text2, tavolo);
    for (int i = 1; i <= 3; ++i) {
        aggiungi<ElementoTesto>(t.TxtPlayer[i], tavolo, nullptr, true, false);
        // Slot 0 of nomi_ stays empty; the players are 1..3.
        nomi_[static_cast<size_t>(i)] = std::make_unique<EditorNome>(contesto_, t.TxtPlayer[i], tavolo);
    }

    auto* lista1 = aggiungi<ElementoLista>(t.List1, tavolo);
    lista1->pressione = [lista1](Tavolo& tv, int, QPointF p) {
        const int r = lista1->riga(p);
        // A point outside every entry gives a negative row and is ignored.
        if (r >= 0) tv.List1_MouseDown(r);
    };
    auto* lista2 = aggiungi<ElementoLista>(t.List2, tavolo);
    // The signal list acts on the click; the entry is the one pressed.
    auto riga_premuta = std::make_shared<int>(-1);
    lista2->pressione = [lista2, riga_premuta](Tavolo&, int, QPointF p) { *riga_premuta = lista2->riga(p); };
    lista2->clic = [riga_premuta](Tavolo& tv) {
        // A press outside the entries leaves -1, so the click does nothing.
        if (*riga_premuta >= 0) tv.List2_Click(*riga_premuta);
    };
    aggiungi<ElementoEtichetta>(t.LblOK, tavolo)->clic = [](Tavolo& tv) { tv.LblOK_Click(); };
    aggiungi<ElementoBottone>(t.cmdOK, tavolo)->pressione = [](Tavolo& tv, int, QPointF) { tv.cmdOK_MouseDown(); };
    // The items show the game's state before the first paint.
    sincronizza();
}

ScenaTavolo::~ScenaTavolo() {
    // The editors' proxies belong to the scene's items; forget them before the items go.
    regole_.reset();
    for (auto& n : nomi_) n.reset();
}

void ScenaTavolo::sincronizza() {
    superficie_->sincronizza();
    for (Elemento* e : elementi_) e->sincronizza();
    regole_->sincronizza();
    for (int i = 1; i <= 3; ++i) nomi_[static_cast<size_t>(i)]->sincronizza();
}

QGraphicsItem* ScenaTavolo::elemento(const Controllo& c) const {
    auto it = per_controllo_.find(&c);
    return it == per_controllo_.end() ? nullptr : it->second;
}

QPlainTextEdit* ScenaTavolo::campo_regole() const { return regole_->campo(); }
QLineEdit* ScenaTavolo::campo_nome(int i) const {
    // Any index outside 1..3 gives null.
    return i >= 1 && i <= 3 ? nomi_[static_cast<size_t>(i)]->campo() : nullptr;
}
QGraphicsItem* ScenaTavolo::proxy_regole() const { return regole_->proxy(); }
QGraphicsItem* ScenaTavolo::proxy_nome(int i) const {
    return i >= 1 && i <= 3 ? nomi_[static_cast<size_t>(i)]->proxy() : nullptr;
}

}  // namespace velastro
