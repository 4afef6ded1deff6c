/*
 * Drives a video player from a panel of buttons and fields. A scan fills videoFiles from
 * videoFolder and relabels the buttons; the position of a button in `buttons` is the index of its
 * file in `videoFiles`, and that link carries a click to the right path. Loading goes through
 * videoPlayer, while play, pause, stop, loop, speed and mute act on scrMedia, and either handle
 * may be empty. Start wires the listeners once, and Update rewrites the state and mute texts every
 * frame.
 */
#include "src/tools/promotest/MedaiPlayerTestDemo.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Directories.h"
#include "engine/text/Case.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "src/tools/promotest/LogApplicationPath.h"
#include "src/tools/promotest/WhileAlive.h"

namespace parkgame {

namespace {

using engine::text::ToString;

std::string RealTime() {
    return ToString(static_cast<float>(engine::Time::realtimeSinceStartup()));
}

// Writes without notifying, so text set by the code is not taken for an edit by the user. An empty
// handle is skipped, which lets the callers leave out the check.
void Show(const engine::Ref<engine::InputField>& field, const std::string& text) {
    if (field) {
        field->SetTextWithoutNotify(text);
    }
}

void Label(const engine::Ref<engine::Button>& button, const std::string& text) {
    if (!button) {
        return;
    }
    if (engine::Text* label = button->GetComponentInChildren<engine::Text>(true)) {
        label->setText(text);
    }
}

} // namespace

void MedaiPlayerTestDemo::Describe(engine::TypeBuilder<MedaiPlayerTestDemo>& t) {
    t.field("folderInputField", &MedaiPlayerTestDemo::folderInputField)
        .field("videoFormats", &MedaiPlayerTestDemo::videoFormats)
        .field("videoFolder", &MedaiPlayerTestDemo::videoFolder)
        .field("videoFiles", &MedaiPlayerTestDemo::videoFiles)
        .field("infoText", &MedaiPlayerTestDemo::infoText)
        .field("videoSoundMute", &MedaiPlayerTestDemo::videoSoundMute)
        .field("prefab", &MedaiPlayerTestDemo::prefab)
        .field("buttons", &MedaiPlayerTestDemo::buttons)
        .field("currentSpeed", &MedaiPlayerTestDemo::currentSpeed)
        .field("speedList", &MedaiPlayerTestDemo::speedList)
        .field("videoFileInputField", &MedaiPlayerTestDemo::videoFileInputField)
        .field("currentVideoName", &MedaiPlayerTestDemo::currentVideoName)
        .field("videoPlayer", &MedaiPlayerTestDemo::videoPlayer)
        .field("scrMedia", &MedaiPlayerTestDemo::scrMedia)
        .field("stateInfoText", &MedaiPlayerTestDemo::stateInfoText)
        .op("ScanVideoFile", static_cast<void (MedaiPlayerTestDemo::*)()>(&MedaiPlayerTestDemo::ScanVideoFile))
        .op("ChangeToStreamFolder", &MedaiPlayerTestDemo::ChangeToStreamFolder)
        .op("ChangeToCacheDir", &MedaiPlayerTestDemo::ChangeToCacheDir)
        .op("FreshButtonText", &MedaiPlayerTestDemo::FreshButtonText)
        .op("AddButtonsLister", &MedaiPlayerTestDemo::AddButtonsLister)
        .op("LoadVideo", static_cast<void (MedaiPlayerTestDemo::*)()>(&MedaiPlayerTestDemo::LoadVideo))
        .op("FoldEndEditor", &MedaiPlayerTestDemo::FoldEndEditor)
        .op("FileEndEditor", &MedaiPlayerTestDemo::FileEndEditor)
        .op("Play", &MedaiPlayerTestDemo::Play)
        .op("Pause", &MedaiPlayerTestDemo::Pause)
        .op("Stop", &MedaiPlayerTestDemo::Stop)
        .op("UnLoad", &MedaiPlayerTestDemo::UnLoad)
        .op("ToggleInverseLoop", &MedaiPlayerTestDemo::ToggleInverseLoop)
        .op("NextSpeed", &MedaiPlayerTestDemo::NextSpeed)
        .op("SetSpeed", &MedaiPlayerTestDemo::SetSpeed)
        .op("NormalSpeed", &MedaiPlayerTestDemo::NormalSpeed)
        .op("ChangeMuteState", &MedaiPlayerTestDemo::ChangeMuteState)
        .op("FreshStateInfo", &MedaiPlayerTestDemo::FreshStateInfo)
        .op("FreshAudioSourceState", &MedaiPlayerTestDemo::FreshAudioSourceState);
}

void MedaiPlayerTestDemo::Start() {
    // Comes before the scan: it labels the buttons with their numbers, and the scan then replaces
    // those with file names or "Null".
    AddButtonsLister();
    // The scan stores the cache folder in videoFolder, replacing the configured value, so the
    // folder field filled below shows the cache folder.
    ScanVideoFile(LogApplicationPath::CachesDir());
    engine::Ref<MedaiPlayerTestDemo> self(this);
    if (scrMedia) {
        scrMedia->endReached.AddListener(WhileAlive(self, &MedaiPlayerTestDemo::OnEnd));
    }
    if (folderInputField) {
        folderInputField->SetTextWithoutNotify(videoFolder);
        folderInputField->onEndEdit.AddListener(WhileAlive(self, &MedaiPlayerTestDemo::FoldEndEditor));
    }
    if (videoFileInputField) {
        videoFileInputField->SetTextWithoutNotify(currentVideoName);
        videoFileInputField->onEndEdit.AddListener(WhileAlive(self, &MedaiPlayerTestDemo::FileEndEditor));
    }
    if (videoSoundMute) {
        // The toggle takes the current mute state before its listener is added and without
        // notifying, so opening the panel does not itself change the mute.
        if (scrMedia) {
            videoSoundMute->SetIsOnWithoutNotify(PromotVideoPlayer::GetMute(scrMedia.get()));
        }
        videoSoundMute->onValueChanged.AddListener(WhileAlive(self, &MedaiPlayerTestDemo::ChangeMuteState));
    }
}

void MedaiPlayerTestDemo::Update() {
    ShowStateInfo();
    FreshAudioSourceState();
}

void MedaiPlayerTestDemo::AddButtonsLister() {
    engine::Ref<MedaiPlayerTestDemo> self(this);
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        engine::Ref<engine::Button> button = buttons[index];
        if (!button) {
            continue;
        }
        // The closure holds handles and tests the panel's before using it, so a click after the
        // panel is destroyed does nothing. It passes the button rather than the index; the
        // position is looked up at the click.
        button->onClick.AddListener([self, button] {
            if (self) {
                self->OnPlayVideoButtonClick(button.get());
            }
        });
        Label(button, std::to_string(index));
    }
}

void MedaiPlayerTestDemo::ScanVideoFile(const std::string& folder) {
    Show(folderInputField, videoFolder);
    videoFolder = folder;
    ScanVideoFile();
    Show(folderInputField, videoFolder);
}

// Rebuilds the list from the current videoFolder. A missing folder is no failure: the list stays
// empty and every button reads "Null".
void MedaiPlayerTestDemo::ScanVideoFile() {
    // The cut below counts on the folder ending without a slash, as does the "/" that
    // OnPlayVideoButtonClick puts between folder and file.
    if (videoFolder.ends_with('/')) {
        videoFolder.pop_back();
    }
    videoFiles.clear();
    if (engine::Directories::Exists(videoFolder)) {
        for (const std::string& path : engine::Directories::GetFiles(videoFolder)) {
            std::size_t dot = path.rfind('.');
            if (dot == std::string::npos) {
                continue;
            }
            // Only the file's extension is lowered, so "Clip.MP4" matches the entry "mp4"; entries
            // of videoFormats must be in lower case and without the dot.
            std::string extension = engine::text::ToLowerInvariant(path.substr(dot + 1));
            if (std::find(videoFormats.begin(), videoFormats.end(), extension) != videoFormats.end()) {
                // Drops the folder and the slash after it: with "/a/b" (4 characters) the path
                // "/a/b/c.mp4" is cut at 5 and leaves "c.mp4". The min keeps the start within the
                // path, as substr throws beyond its end.
                videoFiles.push_back(path.substr(std::min(path.size(), videoFolder.size() + 1)));
            }
        }
    }
    engine::Debug::LogError("ScanVideoFile: " + std::to_string(videoFiles.size()) + " in Folder" + videoFolder + "->" +
                            RealTime());
    // Must follow every change of videoFiles, or the buttons would show names other than the files
    // they load.
    FreshButtonText();
}

void MedaiPlayerTestDemo::ChangeToStreamFolder() {
    ScanVideoFile(engine::Application::streamingAssetsPath());
}

void MedaiPlayerTestDemo::ChangeToCacheDir() {
    ScanVideoFile(LogApplicationPath::CachesDir());
}

void MedaiPlayerTestDemo::FreshButtonText() {
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        // There may be more buttons than files; the spare ones get "Null" and a click on them is
        // ignored. Files beyond the last button stay in the list without a button.
        Label(buttons[index], index < videoFiles.size() ? videoFiles[index] : std::string("Null"));
    }
}

void MedaiPlayerTestDemo::OnPlayVideoButtonClick(engine::Button* button) {
    auto found = std::find_if(buttons.begin(), buttons.end(),
                              [button](const engine::Ref<engine::Button>& each) { return each.get() == button; });
    auto index = static_cast<std::size_t>(found - buttons.begin());
    // Covers both a button that is not in the list and a spare one: with 5 buttons and 3 files,
    // indexes 3 and 4 stop here.
    if (found == buttons.end() || index >= videoFiles.size()) {
        return;
    }
    LoadVideo(videoFolder + "/" + videoFiles[index]);
}

// Stores the path and shows it in the file field, then takes the same route as a typed name, so
// the field and currentVideoName agree on what is loaded.
void MedaiPlayerTestDemo::LoadVideo(const std::string& videoName) {
    currentVideoName = videoName;
    Show(videoFileInputField, currentVideoName);
    LoadVideo();
}

void MedaiPlayerTestDemo::LoadVideo() {
    engine::Debug::Log("LoadVideo:" + currentVideoName + " -> " + RealTime());
    if (!videoPlayer) {
        return;
    }
    videoPlayer->videoFilePath = currentVideoName;
    videoPlayer->PlayVideo();
}

void MedaiPlayerTestDemo::FoldEndEditor(const std::string& text) {
    // Only stores the text. The file list and the button labels change when ScanVideoFile() next
    // runs.
    videoFolder = text;
}

void MedaiPlayerTestDemo::FileEndEditor(const std::string& text) {
    // Nothing is loaded yet; the name is used by the next LoadVideo().
    currentVideoName = text;
}

void MedaiPlayerTestDemo::Play() {
    if (!scrMedia) {
        return;
    }
    // A paused player starts again from the beginning.
    if (!scrMedia->isPlaying() && scrMedia->isPaused()) {
        scrMedia->Stop();
    }
    scrMedia->Play();
}

void MedaiPlayerTestDemo::Pause() {
    if (scrMedia) {
        scrMedia->Pause();
    }
}

void MedaiPlayerTestDemo::Stop() {
    if (scrMedia) {
        scrMedia->Stop();
    }
}

void MedaiPlayerTestDemo::UnLoad() {
    Stop();
}

void MedaiPlayerTestDemo::ToggleInverseLoop() {
    if (scrMedia) {
        scrMedia->isLooping = !scrMedia->isLooping;
    }
}

// Steps through speedList and wraps at its end. With 0.5, 1, 2, 4 and the current speed 1, the
// index is 1 and (1 + 4 + 1) % 4 = 2 selects 2; from 4, at index 3, the result is 0 and the speed
// returns to 0.5.
void MedaiPlayerTestDemo::NextSpeed() {
    if (speedList.empty()) {
        return;
    }
    const auto count = static_cast<long>(speedList.size());
    auto found = std::find(speedList.begin(), speedList.end(), currentSpeed);
    // A speed that is not in the list counts as -1, so the step lands on the first entry: (-1 + 4
    // + 1) % 4 = 0. The comparison is exact, which works for speeds this method set, as they are
    // copies of the entries.
    const long index = found == speedList.end() ? -1 : found - speedList.begin();
    SetSpeed(speedList[static_cast<std::size_t>((index + count + 1) % count)]);
}

void MedaiPlayerTestDemo::SetSpeed(float speed) {
    // Kept even without a player, so NextSpeed goes on from it and StateInfo shows it.
    currentSpeed = speed;
    if (scrMedia) {
        scrMedia->setPlaybackSpeed(speed);
    }
}

void MedaiPlayerTestDemo::NormalSpeed() {
    SetSpeed(1);
}

void MedaiPlayerTestDemo::ChangeMuteState(bool flag) {
    engine::Debug::LogError("ChangeMuteState" + ToString(flag) + " -> " + RealTime());
    PromotVideoPlayer::SetMute(scrMedia.get(), flag);
    // Reads the mute back from the player, so the text shows the state in force rather than the
    // requested flag.
    FreshAudioSourceState();
}

void MedaiPlayerTestDemo::FreshAudioSourceState() {
    if (!infoText) {
        return;
    }
    // Without a player there is nothing to ask, and asking would log an error every frame.
    infoText->setText(" -> mute :" + (scrMedia ? ToString(PromotVideoPlayer::GetMute(scrMedia.get())) : " null"));
}

std::string MedaiPlayerTestDemo::StateInfo() const {
    if (!scrMedia) {
        return " null";
    }
    const engine::VideoPlayer& player = *scrMedia;
    // An address stands for a loaded clip here; without one, the size and the frame count are
    // given as " null" instead of being asked from the player.
    const bool clip = !player.url().empty();
    const std::shared_ptr<engine::Texture2D>& texture = player.texture();
    return " ->loop " + ToString(player.isLooping) + " ->Szie :(" +
           (clip ? ToString(player.width()) + " , " + ToString(player.height()) : std::string(" null")) + ")" +
           " -> texture size " +
           (texture ? ToString(texture->width()) + "." + ToString(texture->height()) : std::string(" null")) +
           " ->Speed :" + ToString(currentSpeed) + " ->Duration :(" + ToString(player.frame()) + " / " +
           (clip ? ToString(player.frameCount()) : std::string(" null")) + ")" + " \n->State :-> isPlaying " +
           ToString(player.isPlaying()) + "-> isPaused " + ToString(player.isPaused()) + "-> isPrepared " +
           ToString(player.isPrepared());
}

void MedaiPlayerTestDemo::ShowStateInfo() {
    if (stateInfoText) {
        stateInfoText->setText(StateInfo());
    }
}

void MedaiPlayerTestDemo::FreshStateInfo() {
    ShowStateInfo();
    engine::Debug::Log("FreshStateInfo:" + StateInfo());
}

void MedaiPlayerTestDemo::OnEnd(engine::VideoPlayer*) {}

} // namespace parkgame
