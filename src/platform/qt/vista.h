#pragma once
// The view on the table: the 800 x 600 table space scaled uniformly to the window, centred
// across and aligned to the top, the rest of the window in the table's green.
#include <QGraphicsView>
#include <functional>

namespace velastro {

class CodaAzioni;
class Tavolo;

class VistaTavolo final : public QGraphicsView {
    Q_OBJECT
public:
    VistaTavolo(QGraphicsScene* scena, CodaAzioni& coda, QWidget* genitore = nullptr);
    // Window pixels per table unit.
    double scala() const { return scala_; }
    // Called after the view has painted for the first time.
    std::function<void()> primo_disegno;
    long long disegni = 0;  // paints of the table so far (for the animation frame rate)
    // Called when the scale changes (the rendered pictures are then of no more use).
    std::function<void()> scala_cambiata;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void adatta();
    CodaAzioni& coda_;
    double scala_ = 0;
    bool disegnato_ = false;
    bool premuto_fuori_ = false;
};

}  // namespace velastro
