/*
 * Builds the program's parts in member order (settings store, registry, application, actions) and
 * passes start-up on to the application.
 */
#include "app/AppRoot.h"

#include "platform/ServerEdition.h"

namespace ovl {

// Members are built in declaration order, so m_settings and m_registry exist before their
// addresses are put into the application's environment, and m_app exists before m_actions binds to
// it.
AppRoot::AppRoot(MessageSink& messages, std::function<void(const std::string&)> settingsProblem,
                 db::NativeHandle connectPromptParent)
    : m_settings(UserSettings::DefaultPath(), std::move(settingsProblem)),
      m_app(Environment(m_settings, m_registry, messages, connectPromptParent)),
      m_actions(m_app) {}

AppEnvironment AppRoot::Environment(SettingsStore& settings, const Registry& registry,
                                    MessageSink& messages, db::NativeHandle connectPromptParent) {
    AppEnvironment env;
    env.settings = &settings;
    env.registry = &registry;
    env.messages = &messages;
    // The edition is read once here; the application later copies it into its server-edition flag.
    env.serverEdition = IsServerEdition();
    env.connectPromptParent = connectPromptParent;
    return env;
}

CovlnutriimportApp::StartResult AppRoot::Start(const std::vector<std::string>& startupArgs,
                                               TermsGate& terms) {
    return m_app.Start(startupArgs, terms);
}

} // namespace ovl
