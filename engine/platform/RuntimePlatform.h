#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// The kinds of program the game can run as. The numbers are the ones stored in data and sent to
// services, so they never change.
enum class RuntimePlatform {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::RuntimePlatform, {engine::RuntimePlatform::OSXEditor, "OSXEditor"},
                  {engine::RuntimePlatform::OSXPlayer, "OSXPlayer"},
                  {engine::RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
                  {engine::RuntimePlatform::WindowsEditor, "WindowsEditor"},
                  {engine::RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
                  {engine::RuntimePlatform::Android, "Android"}, {engine::RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
                  {engine::RuntimePlatform::LinuxEditor, "LinuxEditor"})
