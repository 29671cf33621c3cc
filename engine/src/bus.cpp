#include "engine/bus.hpp"

#include <algorithm>

namespace engine {

SubscriptionId Bus::subscribe(const std::string& id, MessageHandler handler, Lifetime life) {
  const SubscriptionId sub = next_++;
  subs_[id].push_back({sub, std::move(handler), life});
  return sub;
}

void Bus::unsubscribe(SubscriptionId sub) {
  for (auto& [id, list] : subs_) std::erase_if(list, [sub](const Sub& s) { return s.sub == sub; });
}

Json Bus::deliver(std::string_view id, const Json& payload, bool want_reply) {
  // Copying recurses once per level: a payload too deep to copy safely is not kept.
  sent_.emplace_back(std::string(id), within_depth(payload) ? payload : Json(kDeepPayload));
  if (sent_.size() > kKeptMessages) sent_.pop_front();
  const auto found = subs_.find(id);
  if (found == subs_.end()) return Json();
  // Snapshot the subscriptions: handlers may subscribe or unsubscribe while we deliver.
  const std::vector<Sub>& list = found->second;
  std::vector<SubscriptionId> targets;
  for (const auto& s : list) targets.push_back(s.sub);
  Json reply;
  for (SubscriptionId sub : targets) {
    auto it = std::find_if(list.begin(), list.end(), [sub](const Sub& s) { return s.sub == sub; });
    if (it == list.end()) continue;
    MessageHandler handler = it->handler;  // copy: the list may change during the call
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
  const auto found = subs_.find(id);
  return found == subs_.end() ? 0 : found->second.size();
}

void Bus::drop_level_subscriptions() {
  for (auto& [id, list] : subs_) std::erase_if(list, [](const Sub& s) { return s.life == Lifetime::Level; });
}

}  // namespace engine
