# Areas, lowest first, and the areas each uses directly; anything calling upward goes through the module-interface registry.
orvex_layer(Runtime/Core)
orvex_layer(Platform/ManagedRuntime       USES Runtime/Core)
orvex_layer(OrvexEngine                   USES Platform/ManagedRuntime)
orvex_layer(Platform/AppFramework         USES Runtime/Core)
orvex_layer(Platform/Http                 USES Platform/AppFramework)
orvex_layer(Platform/Motion               USES Platform/AppFramework)
orvex_layer(Platform/PhysicsKit           USES Runtime/Core)
orvex_layer(Platform/PeerNetwork          USES Runtime/Core)
orvex_layer(Platform/CrashReporter        USES Runtime/Core)
orvex_layer(Platform/Metal                USES Runtime/Core)
orvex_layer(Platform/OcclusionKit         USES Runtime/Core)
orvex_layer(Platform/Tessellator          USES Runtime/Core)
orvex_layer(Platform/Media                USES Platform/AppFramework)
orvex_layer(Platform/AdKit                USES Platform/AppFramework)
orvex_layer(Platform/WebView              USES Platform/AppFramework)
orvex_layer(Platform/GameServices         USES Runtime/Core)
orvex_layer(Platform/SoundKit             USES Runtime/Core)
orvex_layer(Platform/Keychain             USES Runtime/Core)
# The store's stand-in reports on the main queue.
orvex_layer(Platform/StoreKit             USES Runtime/Core Platform/AppFramework)
orvex_layer(Platform/AddressBook          USES Runtime/Core)
# The social clients' stand-ins read the application's information file.
orvex_layer(Platform/SocialClients        USES Platform/AppFramework)
orvex_layer(Platform/ProceduralKit        USES Runtime/Core)
orvex_layer(Platform/AttributionTracker   USES Runtime/Core)
orvex_layer(Runtime/Testing               USES Runtime/Core TEST_SUPPORT)
orvex_layer(Runtime/ObjectModel           USES Runtime/Core)
orvex_layer(Runtime/GfxDevice             USES Runtime/ObjectModel)
orvex_layer(Runtime/GfxDevice/GLES        USES Runtime/GfxDevice Platform/AppFramework)
orvex_layer(Runtime/GfxDevice/Threaded    USES Runtime/GfxDevice/GLES)
orvex_layer(Runtime/GfxDevice/Metal       USES Runtime/GfxDevice Platform/Metal)
orvex_layer(Runtime/Meshes                USES Runtime/GfxDevice)
orvex_layer(Runtime/Graphics              USES Runtime/Meshes Platform/Tessellator)
orvex_layer(Runtime/Video                 USES Runtime/Graphics)
orvex_layer(Runtime/Shaders               USES Runtime/Graphics)
orvex_layer(Runtime/Renderers             USES Runtime/Shaders Platform/OcclusionKit)
orvex_layer(Runtime/Camera                USES Runtime/Renderers)
orvex_layer(Runtime/Audio                 USES Runtime/ObjectModel Platform/SoundKit Runtime/Video)
orvex_layer(Runtime/Dynamics              USES Runtime/ObjectModel Runtime/Meshes Runtime/Renderers Platform/PhysicsKit)
orvex_layer(Runtime/Physics2D             USES Runtime/ObjectModel Runtime/Meshes Platform/Tessellator)
orvex_layer(Runtime/NavMesh/Core          USES Runtime/Core)
orvex_layer(Runtime/NavMesh/Crowd         USES Runtime/Core Runtime/NavMesh/Core)
orvex_layer(Runtime/NavMesh/Carving       USES Runtime/Core Runtime/NavMesh/Core)
orvex_layer(Runtime/NavMesh               USES Runtime/ObjectModel Runtime/NavMesh/Core Runtime/NavMesh/Crowd
                                          Runtime/NavMesh/Carving)
orvex_layer(Runtime/Network               USES Runtime/ObjectModel Platform/PeerNetwork)
orvex_layer(Runtime/Particles             USES Runtime/Camera)
orvex_layer(Runtime/Animation             USES Runtime/Renderers)
orvex_layer(Runtime/Text                  USES Runtime/Camera)
orvex_layer(Runtime/IMGUI                 USES Runtime/Camera Runtime/Text)
# The canvas UI: drawn through the cameras and the text of the fonts; it raises the scripts' rebuild event.
orvex_layer(Runtime/UI                    USES Runtime/Text OrvexEngine)
orvex_layer(Runtime/Terrain               USES Runtime/Camera Runtime/Dynamics)
orvex_layer(Runtime/Managed               USES Platform/ManagedRuntime Runtime/Camera Runtime/Audio Runtime/Dynamics Runtime/Physics2D Runtime/NavMesh Runtime/Network Runtime/Particles Runtime/Animation Runtime/IMGUI Runtime/Terrain Runtime/UI)
# Procedural materials: a material class over the shaders, which asks the world-playing flag.
orvex_layer(Runtime/Procedural            USES Runtime/Shaders Runtime/Managed Platform/ProceduralKit)
# Input below the script host: touches see the screen's size through a door the screen manager fills.
orvex_layer(Runtime/Input                 USES Runtime/IMGUI Platform/AppFramework)
orvex_layer(Runtime/Platform              USES Runtime/Managed Runtime/Input Runtime/GfxDevice/GLES Runtime/GfxDevice/Metal Platform/AppFramework Platform/CrashReporter
                                          Platform/Metal Platform/GameServices Platform/Http)
orvex_layer(Runtime/Loading               USES Runtime/Platform Runtime/Procedural)
orvex_layer(Runtime/Web                   USES Runtime/Loading)
orvex_layer(Runtime/AssetBundles          USES Runtime/Web)
orvex_layer(Runtime/ScriptBindings        USES Runtime/AssetBundles OrvexEngine)
orvex_layer(Runtime/PlayerLoop            USES Runtime/ScriptBindings)
# The hub SDK: over the platform's stand-ins, below the game; the sender reaches the tokens
# through an interface that MVAuth installs.
orvex_layer(MirvenHub/Common              USES Platform/AppFramework Platform/AdKit Platform/Keychain)
orvex_layer(MirvenHub/Request             USES MirvenHub/Common Platform/Http)
orvex_layer(MirvenHub/AddressBook         USES MirvenHub/Common Platform/AddressBook)
# The analytics reach the hub client through an interface it installs; the monitor's TCP probe
# runs over the class library's socket with the TLS channel of the chat's stand-in.
orvex_layer(MirvenHub/analytics           USES MirvenHub/Request Platform/ManagedRuntime Platform/XMPP)
# The store helper over the store's stand-in, below the hub client.
orvex_layer(MirvenHub/store               USES MirvenHub/analytics Platform/StoreKit)
orvex_layer(MirvenHub/MVAuth              USES MirvenHub/Request MirvenHub/AddressBook MirvenHub/analytics MirvenHub/store
                                          Platform/Keychain Platform/GameServices)
# The hub's pop-ups: event banners over the web view, and toasts drawn in the engine's font.
orvex_layer(MirvenHub/popups              USES MirvenHub/MVAuth Platform/WebView Runtime/Text)
# The hub's pages over the web view, their script bridge, and the door through which MVAuth opens them.
orvex_layer(MirvenHub/pages               USES MirvenHub/MVAuth MirvenHub/popups Platform/WebView)
# The typed engine API, for game code only.
orvex_layer(OrvexEngine/Api               USES OrvexEngine)
# The game-scripting kit, the lowest game library: script classes, delegates, native state, managers, waits.
orvex_layer(Assets/kit                    USES OrvexEngine/Api Runtime/ScriptBindings)
# The canvas UI library's events, script code over the kit: event data, handler interfaces, their
# delivery, and the pools the library keeps its temporary lists in.
orvex_layer(Runtime/UI/EventSystems       USES Assets/kit)
# The canvas UI library's core, script code over the kit and the events: the canvas update registry.
orvex_layer(Runtime/UI/Core               USES Assets/kit Runtime/UI/EventSystems)
# The canvas UI library's layout, over the core: the layout rebuilder and the size queries.
orvex_layer(Runtime/UI/Layout             USES Assets/kit Runtime/UI/Core)
# The canvas UI library's drawn graphics, over the layout whose size queries they answer: images.
orvex_layer(Runtime/UI/Graphics           USES Assets/kit Runtime/UI/Layout)
# The canvas UI library's controls, over the graphics they show their states on: selectables.
orvex_layer(Runtime/UI/Controls           USES Assets/kit Runtime/UI/Graphics)
orvex_layer(Game                          USES Runtime/PlayerLoop Assets/kit)
# The widget UI kit, above the game-scripting kit and below every screen.
orvex_layer(Assets/ui                     USES Assets/kit)
orvex_layer(Assets/net                    USES OrvexEngine/Api Runtime/Core)
orvex_layer(Assets/protocol/vocabulary    USES Assets/net)
orvex_layer(Assets/protocol                USES Assets/net Assets/protocol/vocabulary)
orvex_layer(Assets/net/Components         USES Assets/net Assets/protocol Assets/protocol/vocabulary Assets/kit)
# Records generated from the link's test schemas, for the tests of the link and of its families.
orvex_layer(Assets/protocol/sample        USES Assets/net TEST_SUPPORT)
# The scripts' side of the hub, below the game's start-up and above the data store it reports to.
orvex_layer(Assets/hub                    USES Runtime/Core Runtime/Platform MirvenHub/MVAuth MirvenHub/popups MirvenHub/pages Assets/kit
                                          Assets/data Assets/net Assets/net/Components Platform/AttributionTracker
                                          Platform/SocialClients MirvenHub/xmpp)
# The client data store and its request managers, with the local record files.
orvex_layer(Assets/data                   USES Assets/kit Assets/ui Assets/net/Components Assets/protocol Assets/protocol/vocabulary)
orvex_layer(Assets/startup                USES Assets/net/Components Assets/hub Assets/data Assets/ui)
# The garage data manager: the cars' and cards' rules, lists and requests.
orvex_layer(Assets/garage_data            USES Assets/kit Assets/ui Assets/data Assets/startup Assets/protocol
                                          Assets/net/Components)
# The parts every screen shares: the common pop-up and the request-error handler, which stands behind
# the start-up's door.
orvex_layer(Assets/ui_common              USES Assets/kit Assets/ui Assets/data Assets/startup Assets/net/Components
                                          Assets/hub)
# The race scene's display, cars and spawning as the race control calls them, below it.
# The race-finish requests of every mode, built from the finished race.
orvex_layer(Assets/race_ui/requests       USES Assets/data Assets/protocol Assets/net)
# The race results: the modes' result screens, below the display.
orvex_layer(Assets/race_ui/results        USES Assets/kit Assets/ui Assets/data Assets/garage_data Assets/startup Assets/net
                                          Assets/net/Components Assets/protocol Assets/protocol/vocabulary Assets/ui_common)
orvex_layer(Assets/race_ui/hud            USES Assets/kit Assets/ui Assets/data Assets/garage_data Assets/startup Assets/ui_common
                                          Assets/race_ui/requests Assets/protocol Assets/protocol/vocabulary Assets/net/Components
                                          Assets/net Assets/race_ui/results)
# The shop, store purchases and the gacha, above every area their screens call directly and below
# the garage and every later screen area.
orvex_layer(Assets/shop                   USES Assets/kit Assets/ui_common Assets/startup Assets/data Assets/hub
                                          Assets/garage_data Assets/race_ui/results Assets/race_ui/hud Assets/ui
                                          Assets/net Assets/net/Components Assets/protocol Assets/protocol/vocabulary
                                          Platform/AttributionTracker)
# The mission screens: the map, the stage screen and their effects, above the shop, the common parts
# and the race's result screens they call directly, and below every later screen area.
orvex_layer(Assets/missions               USES Assets/kit Assets/ui Assets/ui_common Assets/shop Assets/startup Assets/data
                                          Assets/garage_data Assets/hub Assets/race_ui/results Assets/race_ui/hud
                                          Assets/net Assets/net/Components Assets/protocol Assets/protocol/vocabulary)
# The race: the cars, their drivers, the race scene's set-up manager and control, and the track-side
# behaviours (zones acting on the cars and the race, the animated scenery, the clip-event receivers,
# the editor markers), above the data store, the start-up, the garage data and the race's display.
orvex_layer(Assets/race                   USES Assets/kit Assets/ui Assets/data Assets/startup Assets/protocol
                                          Assets/protocol/vocabulary Assets/garage_data Assets/race_ui/hud
                                          Runtime/Network)
# The local two-device match, on the engine's legacy networking and the class library's datagram socket.
orvex_layer(Assets/race/localmatch        USES Assets/kit Platform/ManagedRuntime Runtime/Network)
# The garage screens: the garage screen's controller, its lists and their slots, above the shop and
# the race it starts; below every later screen area.
orvex_layer(Assets/garage                 USES Assets/kit Assets/ui Assets/data Assets/startup Assets/hub Assets/ui_common
                                          Assets/shop Assets/garage_data Assets/race Assets/race_ui/hud
                                          Assets/protocol Assets/protocol/vocabulary Assets/net Assets/net/Components)
# The league and cup screens, above the mission screens whose world ranks they open, the garage
# their races start in, and the shop; below the crew, the clan and the lobby.
orvex_layer(Assets/league_cup             USES Assets/kit Assets/ui Assets/ui_common Assets/shop Assets/startup Assets/data
                                          Assets/garage_data Assets/garage Assets/missions Assets/hub Assets/race_ui/results
                                          Assets/race_ui/hud Assets/net Assets/net/Components Assets/protocol
                                          Assets/protocol/vocabulary)
# The crew and friend screens, below the clan and the lobby.
orvex_layer(Assets/crew                   USES Assets/kit Assets/ui Assets/ui_common Assets/shop Assets/startup Assets/data
                                          Assets/garage_data Assets/league_cup Assets/hub Assets/net Assets/net/Components
                                          Assets/protocol Assets/protocol/vocabulary)
# The clan screens, above the common parts, the start-up's panel loader and the hub's tracking, and
# below the lobby.
orvex_layer(Assets/clan                   USES Assets/kit Assets/ui Assets/data Assets/protocol Assets/net/Components
                                          Assets/startup Assets/ui_common Assets/hub Assets/garage_data
                                          Assets/protocol/vocabulary Assets/net Assets/race Assets/missions)
# The lobby: the main screen, above every other screen area and the race's, whose tests play the
# main scene the content builder makes.
orvex_layer(Assets/lobby                  USES Assets/kit Assets/ui Assets/data Assets/startup Assets/hub Assets/ui_common
                                          Assets/shop Assets/race_ui/results Assets/race_ui/hud Assets/race Game
                                          Runtime/UI/Controls Assets/protocol Assets/protocol/vocabulary
                                          Assets/net/Components Assets/net Assets/clan Assets/garage_data Assets/garage
                                          Assets/missions Assets/league_cup Assets/crew)
orvex_layer(Classes                       USES Game Platform/Media Platform/AdKit Platform/WebView Platform/Motion
                                          Runtime/GfxDevice/Threaded Assets/startup Assets/garage_data
                                          Assets/race
                                          Assets/race_ui/hud Assets/ui_common Assets/lobby Runtime/UI/Graphics Runtime/UI/Controls
                                          Assets/shop)
orvex_layer(Tools/ContentBuilder          USES Runtime/ObjectModel TEST_SUPPORT)
orvex_layer(Tools/ContentBuilder/Pictures USES Tools/ContentBuilder TEST_SUPPORT)
orvex_layer(Tools/ContentBuilder/Meshes   USES Tools/ContentBuilder Runtime/Meshes TEST_SUPPORT)
orvex_layer(Tools/ContentBuilder/NavMesh  USES Runtime/Core TEST_SUPPORT)
orvex_layer(Tools/ContentBuilder/Animation USES Tools/ContentBuilder Runtime/Animation TEST_SUPPORT)
orvex_layer(Tools/ContentBuilder/BundleList USES Runtime/AssetBundles Tools/ContentBuilder TEST_SUPPORT)
orvex_layer(Tools/ContentBuilder/Screens  USES Assets/kit Assets/ui Tools/ContentBuilder TEST_SUPPORT)
orvex_layer(Tools/ContentBuilder/EngineDemo USES Game Assets/startup Tools/ContentBuilder Tools/ContentBuilder/Meshes
                                            Tools/ContentBuilder/Pictures
                                            Assets/race Assets/race_ui/hud
                                            Tools/ContentBuilder/NavMesh Tools/ContentBuilder/Animation Runtime/UI/Controls
                                            Tools/ContentBuilder/Screens TEST_SUPPORT)
orvex_layer(Tools/ContentBuilder/RaceTrack USES Assets/race Runtime/PlayerLoop Tools/ContentBuilder
                                           Tools/ContentBuilder/Meshes Tools/ContentBuilder/Animation Tools/ContentBuilder/Screens
                                           Tools/ContentBuilder/Pictures Assets/shop
                                           TEST_SUPPORT)
# The loopback peers, which the game's content and the tests serve.
orvex_layer(Tools/AssetHost              USES Runtime/Core TEST_SUPPORT)
orvex_layer(Tools/HubServer              USES Tools/AssetHost TEST_SUPPORT)
orvex_layer(Tools/GameServer             USES Assets/net TEST_SUPPORT)
# The game's content; the served flags are those of the countries the loopback peer's players come from.
orvex_layer(Tools/ContentBuilder/GameContent USES Tools/ContentBuilder/EngineDemo Tools/ContentBuilder/BundleList
                                             Assets/race Assets/race_ui/hud
                                             Tools/ContentBuilder/RaceTrack Tools/ContentBuilder/Screens Assets/lobby Assets/clan
                                             Tools/ContentBuilder/Pictures
                                             Assets/garage Assets/missions Assets/league_cup Assets/crew
                                             Tools/GameServer TEST_SUPPORT)
# The garage's test fixture: the lobby's main scene that opens the garage the content builder makes.
orvex_layer(Assets/garage/Tests          USES Assets/garage Assets/lobby Tools/ContentBuilder/GameContent Runtime/Testing
                                         Tools/GameServer
                                         TEST_SUPPORT)
# Gacha screen: its fixture, the lobby's main scene that opens the screen the content builder makes.
orvex_layer(Assets/shop/Tests            USES Assets/shop Assets/garage Assets/garage/Tests Assets/lobby Tools/ContentBuilder/GameContent Runtime/Testing
                                         Tools/GameServer Tools/HubServer Tools/AssetHost Tools/ChatServer MirvenHub/xmpp
                                         Classes TEST_SUPPORT)
# The garage lists' benchmarks over the content builder's prefabs.
orvex_layer(Assets/garage/Benchmarks     USES Assets/garage Assets/garage/Tests Tools/ContentBuilder/GameContent
                                         TEST_SUPPORT)
orvex_layer(Tools/MasterServer           USES Platform/PeerNetwork Runtime/Network TEST_SUPPORT)
orvex_layer(Tools/ProtocolGenerator)
# The hub chat: the XMPP client over the class library's socket and the queues, the chat on the
# hub client, and the chat server of tests and local runs.
orvex_layer(Platform/XMPP                USES Platform/ManagedRuntime Platform/AppFramework)
orvex_layer(MirvenHub/xmpp               USES MirvenHub/MVAuth Platform/XMPP)
orvex_layer(Tools/ChatServer             USES Tools/AssetHost Platform/AppFramework Platform/XMPP TEST_SUPPORT)
# The mission screens' tests: the map opened from the lobby's main scene against the loopback peers;
# the gacha the stage opens forgets its class-wide managers as the gacha's own tests do.
orvex_layer(Assets/missions/Tests        USES Assets/missions Assets/lobby Assets/shop/Tests Tools/ContentBuilder/GameContent Tools/GameServer
                                         Tools/HubServer Tools/AssetHost Tools/ChatServer MirvenHub/xmpp TEST_SUPPORT)
# The league and cup screens' tests: each opened from the lobby's main scene against the loopback peers.
orvex_layer(Assets/league_cup/Tests      USES Assets/league_cup Assets/lobby Tools/ContentBuilder/GameContent Tools/GameServer
                                         Tools/HubServer Tools/AssetHost Tools/ChatServer MirvenHub/xmpp TEST_SUPPORT)
# The crew screens' tests: the crew screens opened from the lobby's main scene against the loopback peers.
orvex_layer(Assets/crew/Tests            USES Assets/crew Assets/lobby Tools/ContentBuilder/GameContent Tools/GameServer
                                         Tools/HubServer Tools/AssetHost Tools/ChatServer MirvenHub/xmpp TEST_SUPPORT)
# The clan screens' tests: each screen reached from the lobby's main scene against the loopback peers.
orvex_layer(Assets/clan/Tests            USES Assets/clan Assets/lobby Assets/race_ui/hud Tools/ContentBuilder/GameContent
                                         Tools/GameServer Tools/HubServer Tools/AssetHost Tools/ChatServer MirvenHub/xmpp
                                         TEST_SUPPORT)

# System headers that only some places may include, one rule a line. A place is a folder with all
# below it, <folder>:sources for its files other than headers, <folder>:tests for its test code, or
# *:tests for the test code of every area.
orvex_system_header(REGEX "^(pthread|semaphore|dirent|fcntl)\\.h$"
                    ALLOWED Platform Runtime/Core:sources Runtime/GfxDevice/GLES Classes/Orvex Tools *:tests)
orvex_system_header(REGEX "^(EGL|GLES2|GLES3|GL)/"
                    ALLOWED Platform Runtime/Core:sources Runtime/GfxDevice/GLES Classes/Orvex Classes:tests)
orvex_system_header(REGEX "^(spawn\\.h|sys/xattr\\.h|linux/(rt)?netlink\\.h)$" ALLOWED Platform)
orvex_system_header(REGEX "^box2d/.*$" ALLOWED Runtime/Physics2D)
orvex_system_header(REGEX "^enet/" ALLOWED Platform/PeerNetwork)
orvex_system_header(REGEX "^(btBullet[A-Za-z]*Common\\.h|(BulletCollision|BulletDynamics|BulletSoftBody|LinearMath)/.*)$" ALLOWED Platform/PhysicsKit)
orvex_system_header(REGEX "^(AL|vorbis|ogg|lame)/|^(xmp|mpg123)\\.h$" ALLOWED Platform/SoundKit)
orvex_system_header(REGEX "^(gst|glib|glib-object)/|^(glib|glib-object)\\.h$" ALLOWED Platform/Media Platform/WebView)
orvex_system_header(REGEX "^(webkit2|gtk|gdk|jsc)/" ALLOWED Platform/WebView)
orvex_system_header(REGEX "^asio(\\.hpp|/)" ALLOWED Platform/ManagedRuntime:sources)

# The operating system's services and the libraries that stand in for the platform's are called from
# Platform/ alone, with the digests in the core; tools and tests, which are not the system, may use
# them freely to play the peers and check the results.
orvex_system_header(REGEX "^curl/" ALLOWED Platform Tools *:tests)
orvex_system_header(REGEX "^openssl/(ssl|ssl2|ssl3|tls1|dtls1|srtp)\\.h$" ALLOWED Platform Tools *:tests)
orvex_system_header(REGEX "^openssl/" ALLOWED Platform Runtime/Core:sources Tools *:tests)
orvex_system_header(REGEX "^(sys/socket|arpa/inet|netdb)\\.h$|^netinet/" ALLOWED Platform Tools *:tests)
orvex_system_header(REGEX "^sys/epoll\\.h$" ALLOWED Platform Tools *:tests)
orvex_system_header(REGEX "^plist/" ALLOWED Platform Tools *:tests)
orvex_system_header(REGEX "^execinfo\\.h$" ALLOWED Platform Tools *:tests)
orvex_system_header(REGEX "^sys/(sysinfo|utsname)\\.h$" ALLOWED Platform Tools *:tests)

# Macros that a library's headers define to the names of its headers; every other computed include
# is refused.
orvex_include_macro(FT_FREETYPE_H freetype/freetype.h)
orvex_include_macro(FT_BITMAP_H   freetype/ftbitmap.h)
orvex_include_macro(FT_MODULE_H   freetype/ftmodapi.h)
