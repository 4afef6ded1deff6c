#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/video/VideoPlayer.h"
#include "src/promo/PromotVideoPlayer.h"

namespace parkgame {

// A video test bench: scans a folder for video files, gives each file button one of them, and drives the
// player's play, pause, stop, speed, loop and mute, showing its state as text.
class MedaiPlayerTestDemo : public engine::Behaviour {
    ENGINE_COMPONENT(MedaiPlayerTestDemo, engine::Behaviour)
public:
    engine::Ref<engine::InputField> folderInputField;
    std::vector<std::string> videoFormats{"mp4"};
    std::string videoFolder = "/storage/emulated/0/DCIM/Camera/Video";
    // Relative to the folder.
    std::vector<std::string> videoFiles;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Toggle> videoSoundMute;
    // The template of a file button; the bench works only on `buttons`.
    engine::Ref<engine::Button> prefab;
    std::vector<engine::Ref<engine::Button>> buttons;
    float currentSpeed = 1;
    std::vector<float> speedList{0.5f, 1, 2, 4};
    engine::Ref<engine::InputField> videoFileInputField;
    std::string currentVideoName = "sample_video.mp4";
    engine::Ref<PromotVideoPlayer> videoPlayer;
    engine::Ref<engine::VideoPlayer> scrMedia;
    engine::Ref<engine::Text> stateInfoText;

    static void Describe(engine::TypeBuilder<MedaiPlayerTestDemo>& t);

    void ScanVideoFile(const std::string& folder);
    void ScanVideoFile();
    void ChangeToStreamFolder();
    void ChangeToCacheDir();
    void FreshButtonText();
    void AddButtonsLister();
    void OnPlayVideoButtonClick(engine::Button* button);
    void LoadVideo(const std::string& videoName);
    void LoadVideo();
    void FoldEndEditor(const std::string& text);
    void FileEndEditor(const std::string& text);
    void Play();
    void Pause();
    void Stop();
    void UnLoad();
    void ToggleInverseLoop();
    void NextSpeed();
    void SetSpeed(float speed);
    void NormalSpeed();
    void ChangeMuteState(bool flag);
    // Shows the state text and, asked from its control, writes it to the log.
    void FreshStateInfo();
    void FreshAudioSourceState();
    void OnEnd(engine::VideoPlayer* player);

    // The player's state in one text: " null" without a player, the size " null" without a clip.
    std::string StateInfo() const;

    void Start() override;
    void Update() override;

private:
    void ShowStateInfo();
};

} // namespace parkgame
