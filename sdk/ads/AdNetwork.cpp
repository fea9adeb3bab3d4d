/*
 * Gives the app and the host one object to talk to, while the state and the work sit in a shared
 * NetworkCore. Calls are passed straight on: those about time go to the core's dispatcher, those
 * about the record to its recorder, the rest to the core itself. The core is shut down explicitly
 * when this object is destroyed.
 */
#include "sdk/ads/AdNetwork.h"

#include "sdk/ads/NetworkCore.h"

namespace sdk::ads {

// The test suite is built on the core, so core_ must stay declared before testSuite_: members are
// built in that order and destroyed in reverse.
AdNetwork::AdNetwork(AdNetworkConfig config)
    : core_(std::make_shared<detail::NetworkCore>(std::move(config))),
      testSuite_(std::make_unique<MediationTestSuite>(*core_)) {}

// Shutdown runs in the body, while core_ and testSuite_ both still exist; releasing the shared
// pointer alone would not stop the core if something else held it.
AdNetwork::~AdNetwork() {
    core_->Shutdown();
}

void AdNetwork::Initialize(InitializationCallback done) {
    core_->Initialize(std::move(done));
}

void AdNetwork::SetRequestConfiguration(RequestConfiguration config) {
    core_->SetRequestConfiguration(std::move(config));
}

RequestConfiguration AdNetwork::requestConfiguration() const {
    return core_->requestConfiguration();
}

void AdNetwork::SetIosAppPauseOnBackground(bool pause) {
    core_->SetAppPauseOnBackground(pause);
}

bool AdNetwork::iosAppPauseOnBackground() const {
    return core_->appPauseOnBackground();
}

MediationAdapter& AdNetwork::adapter(AdapterId id) {
    return core_->adapter(id);
}

LumoraAdapter& AdNetwork::lumora() {
    return core_->lumora();
}

ParrowindAdapter& AdNetwork::parrowind() {
    return core_->parrowind();
}

QuillfeedAdapter& AdNetwork::quillfeed() {
    return core_->quillfeed();
}

TessmarkAdapter& AdNetwork::tessmark() {
    return core_->tessmark();
}

AdSize AdNetwork::CurrentOrientationAnchoredAdaptiveBannerSize(int widthDp) const {
    return core_->AnchoredAdaptiveSize(widthDp);
}

void AdNetwork::SetScreen(ScreenMetrics screen) {
    core_->SetScreen(screen);
}

ScreenMetrics AdNetwork::screen() const {
    return core_->screen();
}

// Screen() is what is being shown; the core's screen(), one letter's case apart, is the metrics
// banners are laid out on.
ScreenState AdNetwork::OnScreen() const {
    return core_->Screen();
}

bool AdNetwork::FullScreenOnTop() const {
    return core_->FullScreenOnTop();
}

std::vector<AdvertSummary> AdNetwork::Adverts() const {
    return core_->Adverts();
}

bool AdNetwork::FinishFullScreen() {
    return core_->FinishFullScreen();
}

bool AdNetwork::CloseFullScreen() {
    return core_->CloseFullScreen();
}

bool AdNetwork::CloseTestSuite() {
    return core_->CloseTestSuite();
}

void AdNetwork::SetReachable(bool reachable) {
    core_->SetReachable(reachable);
}

bool AdNetwork::reachable() const {
    return core_->reachable();
}

void AdNetwork::SetLoadMode(LoadMode mode) {
    core_->SetLoadMode(mode);
}

LoadMode AdNetwork::loadMode() const {
    return core_->loadMode();
}

void AdNetwork::SetOutcomes(AdFormat format, std::vector<ScriptedOutcome> outcomes) {
    core_->SetOutcomes(format, std::move(outcomes), false);
}

// The flag is the one difference from SetOutcomes. With A queued and no load waiting, setting B
// leaves B, while adding B leaves A, then B.
void AdNetwork::AddOutcomes(AdFormat format, std::vector<ScriptedOutcome> outcomes) {
    core_->SetOutcomes(format, std::move(outcomes), true);
}

std::size_t AdNetwork::QueuedOutcomes(AdFormat format) const {
    return core_->QueuedOutcomes(format);
}

std::size_t AdNetwork::ReleaseHeld(AdFormat format) {
    return core_->ReleaseHeld(format);
}

std::size_t AdNetwork::PendingLoads(AdFormat format) const {
    return core_->PendingLoads(format);
}

void AdNetwork::SetAdUnitBehaviour(const std::string& adUnitId, AdUnitBehaviour behaviour) {
    core_->SetAdUnitBehaviour(adUnitId, std::move(behaviour));
}

void AdNetwork::AdvanceTime(double nowSeconds) {
    core_->dispatcher().AdvanceTime(nowSeconds);
}

bool AdNetwork::WaitIdle(std::chrono::milliseconds timeout) {
    return core_->dispatcher().WaitIdle(timeout);
}

double AdNetwork::Now() const {
    return core_->dispatcher().Now();
}

bool AdNetwork::drivenClock() const {
    return core_->dispatcher().drivenClock();
}

std::vector<AdCall> AdNetwork::Calls() const {
    return core_->recorder().Calls();
}

// Unlike the vector from Calls, this reference points into the core, so it must not be kept beyond
// the network's life.
const AdCallRecorder& AdNetwork::recorder() const {
    return core_->recorder();
}

}  // namespace sdk::ads
