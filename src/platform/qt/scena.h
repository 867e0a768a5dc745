#pragma once
// The table as a Qt scene: one item for each control of the game, under the bare table that
// paints the drawing surface. `sincronizza` copies the controls into the items; Qt then repaints
// only what changed.
#include <QGraphicsScene>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/qt/elementi.h"

class QLineEdit;
class QPlainTextEdit;

namespace velastro {

class ScenaTavolo final : public QGraphicsScene {
    Q_OBJECT
public:
    ScenaTavolo(Tavolo& t, Immagini& immagini, CodaAzioni& coda, QObject* genitore = nullptr);
    ~ScenaTavolo() override;

    void sincronizza();

    // The item that shows a control (null for a control shown through a widget or not at all).
    QGraphicsItem* elemento(const Controllo& c) const;
    ElementoSuperficie& superficie() const { return *superficie_; }
    QPlainTextEdit* campo_regole() const;
    QLineEdit* campo_nome(int i) const;            // i 1..3
    QGraphicsItem* proxy_regole() const;
    QGraphicsItem* proxy_nome(int i) const;

private:
    template <class E, class... A>
    E* aggiungi(A&&... a);

    Contesto contesto_;
    ElementoSuperficie* superficie_;
    std::vector<Elemento*> elementi_;  // owned by the scene through the bare table
    std::map<const Controllo*, Elemento*> per_controllo_;
    std::unique_ptr<EditorRegole> regole_;
    std::array<std::unique_ptr<EditorNome>, 4> nomi_;
};

}  // namespace velastro
