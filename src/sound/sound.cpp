// Which sound plays when, and the music loop. The devices themselves are behind Audio.
#include "table/tavolo.h"

namespace velastro {

// A failed open is not reported here; suona checks effetti_aperti before each play instead.
void Tavolo::Apri_suono(const std::string& radice) {
    if (!audio) return;
    audio->chiudi_effetti();
    audio->apri_effetti(cartella_risorse / "sounds" / (radice + ".wav"));
}

void Tavolo::suona(int n) {
    // The rustle menu item mutes the effects before anything is logged.
    if (!fruscio_->Checked) return;
    // Effect n plays from Suono_Pos[n] up to Suono_Pos[n + 1], so n stays 0..4 to keep both reads
    // in range; n = 2 plays [Suono_Pos[2], Suono_Pos[3]).
    if (n < 0 || n > 4) return;
    log(Evento("sound").n("effect", n));
    if (audio && audio->effetti_aperti()) audio->suona_segmento(Suono_Pos[n], Suono_Pos[n + 1]);
}

void Tavolo::apri_musica_all_avvio() {
    if (!audio) return;
    audio->chiudi_musica();
    audio->apri_musica(cartella_risorse / "music" / "lunaspina.mid");
    if (Musica != 0) audio->suona_musica(0);
}

void Tavolo::canzoni_Click() {
    VoceMenu* v = voce("canzoni", 1);
    if (v->Checked) {
        v->Checked = false;
        if (audio) audio->chiudi_musica();
        Musica = 0;
        Aggiorna_Animazione();
    } else {
        if (audio) {
            audio->chiudi_musica();
            audio->apri_musica(cartella_risorse / "music" / "lunaspina.mid");
            audio->suona_musica(0);
        }
        Musica = 1;
        // When the animation update returns false it is retried once after ritardo(1).
        if (!Aggiorna_Animazione()) {
            ritardo(1);
            Aggiorna_Animazione();
        }
        v->Checked = true;
    }
    // Stores the new Musica value in the settings file.
    Set_Write();
}

void Tavolo::MMC1_Done() {
    // Restarts the tune only when its position has reached its length; a backend reporting 0 for
    // both always enters here.
    if (audio && audio->posizione_musica() >= audio->lunghezza_musica()) {
        Stato_Musica = true;
        Aggiorna_Animazione();
        if (Musica != 0 && audio) audio->suona_musica(0);
    }
    Stato_Musica = false;
    Aggiorna_Animazione();
}

void Tavolo::chiudi_dispositivi() {
    if (!audio) return;
    audio->chiudi_musica();
    audio->chiudi_effetti();
}

}  // namespace velastro
