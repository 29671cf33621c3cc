#include "engine/bus.hpp"

#include <algorithm>

namespace engine {

SubscriptionId Bus::subscribe(const std::string& id, MessageHandler handler, Lifetime life) {
  const SubscriptionId sub = next_++;
  subs_.push_back({sub, id, std::move(handler), life});
  return sub;
}

void Bus::unsubscribe(SubscriptionId sub) {
  std::erase_if(subs_, [sub](const Sub& s) { return s.sub == sub; });
}

Json Bus::deliver(std::string_view id, const Json& payload, bool want_reply) {
  // Copying recurses once per level: a payload too deep to copy safely is not kept.
  sent_.emplace_back(std::string(id), within_depth(payload) ? payload : Json(kDeepPayload));
  if (sent_.size() > kKeptMessages) sent_.pop_front();
  // Snapshot the matching subscriptions: handlers may subscribe or unsubscribe while we deliver.
  std::vector<SubscriptionId> targets;
  for (const auto& s : subs_)
    if (s.id == id) targets.push_back(s.sub);
  Json reply;
  for (SubscriptionId sub : targets) {
    auto it = std::find_if(subs_.begin(), subs_.end(), [sub](const Sub& s) { return s.sub == sub; });
    if (it == subs_.end()) continue;
    MessageHandler handler = it->handler;  // copy: the vector may change during the call
    if (!handler) continue;
    Json r;
    if (runner_) runner_([&] { r = handler(payload); });
    else r = handler(payload);
    if (want_reply && reply.is_null() && !r.is_null()) reply = std::move(r);
  }
  return reply;
}

void Bus::send(std::string_view id, const Json& payload) { deliver(id, payload, false); }

Json Bus::request(std::string_view id, const Json& payload) { return deliver(id, payload, true); }

std::size_t Bus::subscribers(std::string_view id) const {
  return static_cast<std::size_t>(std::count_if(subs_.begin(), subs_.end(), [id](const Sub& s) { return s.id == id; }));
}

void Bus::drop_level_subscriptions() {
  std::erase_if(subs_, [](const Sub& s) { return s.life == Lifetime::Level; });
}

}  // namespace engine
