/*
 * Starts the playlist 0.1 seconds after Start, through the operation name that Describe registers.
 */
#include "src/shell/BGMStayCtrl.h"

#include "src/shell/SoundSetting.h"

namespace parkgame {

void BGMStayCtrl::Start() {
    Invoke("PlayBGM", 0.1f);
}

void BGMStayCtrl::PlayBGM() {
    SoundSetting::StartPlaylist(MusicName);
}

} // namespace parkgame
