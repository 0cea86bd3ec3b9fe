#pragma once

#include <memory>

namespace Talon
{

struct LOOM_GUID;
class CRttiClass;

class IConfig;
class CIOManager;
class CJSONManager;
class IFileSystem;
class IInput;
class CCursor;
class CCurveManager;
class CTextureInformationManager;
class CResourceInformationManager;
class CLocaleSystem;
class CLoomAtlasManager;
class CEventReporter;
class IGfxRenderer;
class IAudioDevice;
class CSoundManager;
class CProfileManager;
class CMusicManager;

/// The managers the engine root publishes. They live beside the root rather than in it so that
/// their getters answer (empty) while start-up has not reached them yet; only CLoom::Initialize
/// and CLoom::Finalize change them, under the engine-root lock.
struct SPublishedManagers
{
    std::shared_ptr<IConfig> config;
    std::shared_ptr<CIOManager> ioManager;
    std::shared_ptr<CJSONManager> jsonManager;
    std::shared_ptr<IFileSystem> fileSystem;
    std::shared_ptr<IInput> input;
    std::shared_ptr<CCursor> cursor;
    std::shared_ptr<CCurveManager> curveManager;
    std::shared_ptr<CTextureInformationManager> textureInformationManager;
    std::shared_ptr<CResourceInformationManager> resourceInformationManager;
    std::shared_ptr<CLocaleSystem> localeSystem;
    std::shared_ptr<CLoomAtlasManager> atlasManager;
    std::shared_ptr<CEventReporter> eventReporter;
    std::shared_ptr<IGfxRenderer> renderer;
    std::shared_ptr<IAudioDevice> audioDevice;
    std::shared_ptr<CSoundManager> soundManager;
    std::shared_ptr<CProfileManager> profileManager;
    std::shared_ptr<CMusicManager> musicManager;
};

SPublishedManagers& PublishedManagers();

class ILoom;
/// The engine root, or null without a word: for code that also runs before start-up and after
/// shutdown, where asking CLoom::Loom would log.
ILoom* CurrentLoom();

/// The object registry's lookup, which weak object references use while the engine root exists.
std::shared_ptr<CRttiClass> FindRegisteredObject(const LOOM_GUID& guid);
/// Forgets every entry and shrinks the table, as each new root and each finalisation do.
void ClearObjectRegistry();

} // namespace Talon
