// Tools/ContentBuilder/RaceTrack/RaceTrackEffects.cpp
// The cars' looks and effects on the track: the models' skins and the crew cards as the loader
// finds them, the shared emitters and impact handler, the spray prefabs each car copies, and the
// rain. The cars move each shared emitter's transform to where it emits; the emitters draw with one
// shared material.
#include "Tools/ContentBuilder/RaceTrack/RaceTrack.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrackHandles.h"
#include "Tools/ContentBuilder/RaceTrack/SceneShaders.h"

#include "Assets/race/car/CarCollisionParticleHandler.h"
#include "Assets/race/car/CarScripts.h"
#include "Assets/race/car/PlayerNameHandler.h"
#include "Assets/startup/GameSettings.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace Game {
namespace {

// Builds the cars' skins, crew cards, particle emitters and rain in code and hands them on by two
// routes. Skins and cards are filled pixel by pixel and registered with the resource manager under
// a path. The emitters are scene objects that AddCarEffects makes under fixed names, and the spray
// prefabs are kept as ids in m_SprayPrefabs. GiveCarEffects looks both up again and writes their
// handles into the settings, so it has to run after AddCarEffects has succeeded. The rain has its
// own object and material.
constexpr int32_t kDustTerrainTypes = 7;
constexpr const char* kDustEmitter = "DustEmitter";
constexpr const char* kSkidMarkEmitter = "SkidMarkEmitter";
constexpr const char* kNitroBurstEmitter = "NitroBurstEmitter";
constexpr const char* kImpactParticles = "CarCollisionParticles";
// The order matters: each name's position is its index in m_SprayPrefabs, and GiveCarEffects reads
// 0 as the asphalt spray and 1 to 3 as the sand ones.
constexpr const char* kSprayPrefabs[] = {"RainAsphaltDust", "RainSand", "RainSand905", "RainSand906"};
constexpr int32_t kCrewCardBaseWidth = 96;
constexpr int32_t kCrewCardHeight = 72;
constexpr float kEffectLifetime = 0.5f;
constexpr float kRainHeight = 20.0f;
constexpr float kRainSpeed = 25.0f;
constexpr float kRainDrops = 400.0f;

constexpr std::array<uint8_t, 4> kHeadLamp = {255, 240, 170, 255};
constexpr std::array<uint8_t, 4> kTailLamp = {170, 20, 30, 255};

// The skin's area from u0 to u1 and v0 to v1, in shares of its side, in one colour.
void PaintArea(Orvex::Texture2D& skin, float u0, float v0, float u1, float v1, const std::array<uint8_t, 4>& colour) {
    // The width serves as the side for both axes, so the skin must be square.
    const int32_t size = skin.GetDataWidth();
    // Shares are cut down to whole texels and the end is left out: on a side of 64, 0.14 to 0.24
    // gives 8.96 and 15.36, so columns 8 to 14. A share of 1.0 stops at the last texel. Shares
    // must lie from 0 to 1, as they index the pixels directly.
    const auto texel = [size](float share) { return static_cast<int32_t>(share * static_cast<float>(size)); };
    for (int32_t y = texel(v0); y < texel(v1); ++y)
        for (int32_t x = texel(u0); x < texel(u1); ++x)
            std::memcpy(skin.GetRawImageData() + 4 * (static_cast<size_t>(y) * static_cast<size_t>(size) + x),
                        colour.data(), 4);
}

// Every face of a car's boxes shows the whole skin, u along the heading on the roof: the rear
// window and the windscreen across it, the lamps at its corners, paint round them and in its
// middle; symmetric across v, so either side of a box reads alike.
void PaintToyCar(Orvex::Texture2D& skin) {
    PaintArea(skin, 0.14f, 0.15f, 0.24f, 0.85f, RaceTrack::kSkinGlass);
    PaintArea(skin, 0.62f, 0.15f, 0.74f, 0.85f, RaceTrack::kSkinGlass);
    // The two starts mirror each other across v: 0.06 to 0.26 on one side, 0.74 to 0.94 on the
    // other. A change to one start or to the width of 0.2 needs the other to follow.
    for (const float side : {0.06f, 0.74f}) {
        PaintArea(skin, 0.90f, side, 1.0f, side + 0.2f, kHeadLamp);
        PaintArea(skin, 0.0f, side, 0.08f, side + 0.2f, kTailLamp);
    }
}

} // namespace

std::array<uint8_t, 4> RaceTrack::SkinColour(int32_t modelNo) {
    // A toy's bright paint by the model, none the grass's green nor the error shader's magenta.
    constexpr std::array<uint8_t, 4> kPaints[] = {{225, 50, 45, 255},  {40, 105, 225, 255}, {245, 200, 40, 255},
                                                   {240, 110, 150, 255}, {245, 130, 30, 255}, {125, 75, 205, 255},
                                                   {30, 170, 185, 255}, {235, 235, 240, 255}};
    // The paints repeat after eight models, so model 10 takes index 2, the yellow. The number must
    // not be negative, because the remainder would keep its sign.
    return kPaints[static_cast<size_t>(modelNo % 8)];
}

// A card's width grows with the driver's position in kCrewCardDrivers: 96 for the first, 120 for
// the second, 144 for the third. Reordering that list therefore changes the sizes. A driver not
// listed gets 0 by 0.
std::pair<int32_t, int32_t> RaceTrack::CrewCardSize(int32_t driverNo) {
    const auto* found = std::find(std::begin(kCrewCardDrivers), std::end(kCrewCardDrivers), driverNo);
    if (found == std::end(kCrewCardDrivers))
        return {0, 0};
    return {kCrewCardBaseWidth + 24 * static_cast<int32_t>(found - std::begin(kCrewCardDrivers)), kCrewCardHeight};
}

Orvex::Texture2D* RaceTrack::MakePlainTexture(const std::string& name, int32_t width, int32_t height,
                                              const std::array<uint8_t, 4>& colour) {
    Orvex::Texture2D* texture = Orvex::NewTexture2DObject(Orvex::Texture2D::kAwakeFromCode, Orvex::kMemBaseObject);
    // Four bytes a texel is what the fill below and PaintArea both count on when they step through
    // the raw data.
    if (texture == nullptr || !texture->InitTexture(width, height, Orvex::kTexFormatRGBA32, 0, 1)) {
        Orvex::PrintfConsole("The race track's texture %s cannot be made\n", name.c_str());
        return nullptr;
    }
    texture->SetName(name.c_str());
    // Only a texture whose pixels could be set up is listed, and by its id rather than its
    // pointer.
    m_Assets.push_back(texture->GetInstanceID());
    uint8_t* pixel = texture->GetRawImageData();
    for (int32_t at = 0; at < width * height; ++at, pixel += 4)
        std::memcpy(pixel, colour.data(), 4);
    return texture;
}

bool RaceTrack::AddCarSkin(Orvex::ResourceManager& resources, const std::string& path, int32_t modelNo) {
    Orvex::Texture2D* skin = MakePlainTexture("Skin", kSkinSize, kSkinSize, SkinColour(modelNo));
    if (skin == nullptr)
        return false;
    // Painted before it is registered, so the path never leads to a skin of bare paint. The
    // textures all share the name "Skin"; the path tells them apart.
    PaintToyCar(*skin);
    resources.AddResource(path.c_str(), Orvex::PPtr<Orvex::Object>(skin->GetInstanceID()));
    return true;
}

bool RaceTrack::AddCrewCards(Orvex::ResourceManager& resources) {
    // The size lookup walks this same list, so it finds each driver and no card comes out 0 by 0.
    // If one card fails, those before it stay registered.
    for (const int32_t driverNo : kCrewCardDrivers) {
        const std::string name = PlayerNameHandler::CardResource(driverNo);
        const auto [width, height] = CrewCardSize(driverNo);
        Orvex::Texture2D* card = MakePlainTexture(name, width, height, SkinColour(driverNo));
        if (card == nullptr)
            return false;
        resources.AddResource(("driver/" + name).c_str(), Orvex::PPtr<Orvex::Object>(card->GetInstanceID()));
    }
    return true;
}

bool RaceTrack::AddCarEffects() {
    // Made first because each emitter below is given this material; without it no emitter is made.
    const Orvex::Material* effects = MakeMaterial("effects", RaceTrackShaders::ParticleShaderText());
    if (effects == nullptr)
        return false;
    // The names run from DustEmitter0 to DustEmitter6, and GiveCarEffects rebuilds them from the
    // same constants.
    for (int32_t terrain = 0; terrain < kDustTerrainTypes; ++terrain)
        MakeEmitter(kDustEmitter + std::to_string(terrain), *effects);
    MakeEmitter(kSkidMarkEmitter, *effects);
    MakeEmitter(kNitroBurstEmitter, *effects);
    // The impacts' bursts, debris and sparks, moved together to each contact.
    Orvex::GameObject* impacts = Make(kImpactParticles, Orvex::Vector3f(0, 0, 0), {});
    Orvex::ScriptBehaviour* script = AttachScript(*impacts, kRaceCarAssemblyName, "CarCollisionParticleHandler");
    if (script == nullptr)
        return false;
    // The script's instance is read as the handler's layout, so the class attached above and the
    // type named here must agree.
    auto* handler = reinterpret_cast<CarCollisionParticleHandler*>(script->GetInstance());
    // Each row ties an emitter's object name to the handler field that receives it, so a further
    // emitter needs just one more row.
    const std::pair<const char*, OrvexEngine::Component CarCollisionParticleHandler::*> emitters[] = {
        {"burst_Medium", &CarCollisionParticleHandler::burst_Medium},
        {"burst_Hard", &CarCollisionParticleHandler::burst_Hard},
        {"debris_Soft", &CarCollisionParticleHandler::debris_Soft},
        {"debris_Medium", &CarCollisionParticleHandler::debris_Medium},
        {"debris_Hard", &CarCollisionParticleHandler::debris_Hard},
        {"sparks", &CarCollisionParticleHandler::sparks}};
    for (const auto& [name, slot] : emitters) {
        Orvex::GameObject* emitter = MakeEmitter(name, *effects);
        // As children they follow the impacts' object, so moving that one transform carries all
        // six.
        Parent(*emitter, *impacts);
        handler->*slot = HandleOf<OrvexEngine::Component>(emitter->GetTransformComponent());
    }
    for (size_t spray = 0; spray < m_SprayPrefabs.size(); ++spray) {
        Orvex::GameObject* prefab = MakePrefab(kSprayPrefabs[spray], {});
        if (prefab == nullptr)
            return false;
        // Kept as an id, which GiveCarEffects resolves back to the prefab.
        m_SprayPrefabs[spray] = prefab->GetInstanceID();
    }
    return true;
}

Orvex::GameObject* RaceTrack::MakeEmitter(const std::string& name, const Orvex::Material& material) {
    Orvex::GameObject* holder =
        Make(name, Orvex::Vector3f(0, 0, 0), {"EllipsoidParticleEmitter", "ParticleAnimator", "ParticleRenderer"});
    // Asking for the base class finds the ellipsoid emitter that Make attached by name. The result
    // is used unchecked, so the component list above must keep an emitter and a renderer.
    auto& emitter =
        *static_cast<Orvex::ParticleEmitter*>(holder->QueryComponentDerivedFrom(Orvex::ParticleEmitter::kClassID));
    // Nothing flows by itself; the emitter waits until it is told to emit.
    emitter.SetEmit(false);
    // Equal least and greatest values give each particle the same life of half a second.
    emitter.SetEnergy(kEffectLifetime, kEffectLifetime);
    emitter.SetSize(0.3f, 0.6f);
    emitter.SetRndVelocity(Orvex::Vector3f(1, 1, 1));
    auto& renderer =
        *static_cast<Orvex::ParticleRenderer*>(holder->QueryComponentDerivedFrom(Orvex::ParticleRenderer::kClassID));
    // The slot must exist before a material is put into slot 0.
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(Orvex::PPtr<Orvex::Material>(material.GetInstanceID()), 0);
    return holder;
}

bool RaceTrack::AddRain() {
    Orvex::GameObject* rain = Make("RainBox", Orvex::Vector3f(0, kRainHeight, 0),
                                   {"EllipsoidParticleEmitter", "ParticleAnimator", "ParticleRenderer"}, "Rain");
    Orvex::Material* drops = MakeMaterial("rain", RaceTrackShaders::ParticleShaderText());
    if (drops == nullptr)
        return false;
    // Cast to the ellipsoid type, as the emitting area is set through it.
    auto& emitter =
        *static_cast<Orvex::EllipsoidParticleEmitter*>(rain->QueryComponentDerivedFrom(Orvex::ParticleEmitter::kClassID));
    emitter.SetEmit(false);
    // A flat, wide area over the track, its reach in x and z taken from kRadius so that it grows
    // with the track.
    emitter.SetEllipsoid(Orvex::Vector3f(2 * kRadius, 1, 2 * kRadius));
    emitter.SetEmission(kRainDrops, kRainDrops);
    // The life is the time of the fall: 20 / 25 = 0.8 seconds, so a drop leaving the box's height
    // ends near height 0. At 400 drops a second about 320 are in the air at once.
    emitter.SetEnergy(kRainHeight / kRainSpeed, kRainHeight / kRainSpeed);
    emitter.SetSize(0.05f, 0.1f);
    // Set in world space, so the drops fall straight down however the box is turned.
    emitter.SetWorldVelocity(Orvex::Vector3f(0, -kRainSpeed, 0));
    auto& renderer = *static_cast<Orvex::ParticleRenderer*>(rain->QueryComponentDerivedFrom(Orvex::ParticleRenderer::kClassID));
    renderer.SetStretchParticles(Orvex::ParticleRenderer::kStretched);
    // The stretch follows the speed: 25 * 0.02 adds about 0.5 to a drop's length, which makes it a
    // streak.
    renderer.SetVelocityScale(0.02f);
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(Orvex::PPtr<Orvex::Material>(drops->GetInstanceID()), 0);
    return true;
}

void RaceTrack::GiveCarEffects(GameSettings& settings) const {
    // Gives null when no object has the name.
    const auto transformOf = [this](const std::string& name) -> Orvex::Object* {
        Orvex::GameObject* holder = Find(name);
        return holder != nullptr ? holder->GetTransformComponent() : nullptr;
    };
    const auto prefab = [this](size_t spray) {
        return HandleOf<OrvexEngine::GameObject>(Orvex::PPtr<Orvex::GameObject>::Resolve(m_SprayPrefabs[spray]));
    };
    // A terrain's number is its index here, so an emitter that is not found still takes its place
    // as null and the later ones do not shift.
    std::vector<Orvex::Object*> dust;
    for (int32_t terrain = 0; terrain < kDustTerrainTypes; ++terrain)
        dust.push_back(transformOf(kDustEmitter + std::to_string(terrain)));
    settings.dustEmitters = ArrayOfHandles<OrvexEngine::Component>(dust);
    settings.skidMarkEmitter = HandleOf<OrvexEngine::Component>(transformOf(kSkidMarkEmitter));
    settings.nitroBurstEmitter = HandleOf<OrvexEngine::Component>(transformOf(kNitroBurstEmitter));
    // This field takes the prefab's transform where the three sand fields take the object itself.
    // The id is resolved and used at once, so the prefab must exist by now.
    settings.rainAsphaltDustEmitter =
        HandleOf<OrvexEngine::Component>(Orvex::PPtr<Orvex::GameObject>::Resolve(m_SprayPrefabs[0])->GetTransformComponent());
    settings.rainSand = prefab(1);
    settings.rainSand905 = prefab(2);
    settings.rainSand906 = prefab(3);
    settings.carCollisionParticleHandler = HandleOf<OrvexEngine::Component>(transformOf(kImpactParticles));
}

} // namespace Game
