#pragma once
// The person's input, waiting for the game. Qt delivers clicks, menu choices and typing while
// the game pumps events; the handlers only record what was done here, and the driver hands the
// recorded inputs to the game's handlers one at a time after the event processing, on the
// game's own call stack. So a handler that quits (Uscita) or opens a message box never runs
// inside Qt's event dispatch, and each wait re-reads its field after every single input.
#include <deque>
#include <functional>

namespace velastro {

class Tavolo;

class CodaAzioni {
public:
    using Azione = std::function<void(Tavolo&)>;
    void accoda(Azione a) { coda_.push_back(std::move(a)); }
    bool vuota() const { return coda_.empty(); }
    size_t quante() const { return coda_.size(); }
    // Runs the oldest input, if any; false when there was none. Exceptions of the handler
    // (Uscita) go to the caller.
    bool esegui_una(Tavolo& t) {
        if (coda_.empty()) return false;
        Azione a = std::move(coda_.front());
        coda_.pop_front();
        a(t);
        return true;
    }

private:
    std::deque<Azione> coda_;
};

}  // namespace velastro
