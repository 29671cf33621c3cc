#include "engine/bus.hpp"

#include <algorithm>

namespace engine {

SubscriptionId Bus::subscribe(const std::string& id, MessageHandler handler, Lifetime life) {
  subs_[id].push_back({next_, std::move(handler), life});
  return next_++;
}

void Bus::unsubscribe(SubscriptionId sub) {
  for (auto& [id, list] : subs_) std::erase_if(list, [sub](const Sub& s) { return s.sub == sub; });
}

Json Bus::deliver(std::string_view id, const Json& payload, bool want_reply) {
  // A full history reuses its oldest entry (text and object nodes): so send no message read from
  // the history itself. Copying recurses once per level: a payload too deep to copy is not kept.
  if (sent_.size() < kKeptMessages) sent_.emplace_back();
  else { sent_.push_back(std::move(sent_.front())); sent_.pop_front(); }
  auto& [name, kept] = sent_.back();
  name.assign(id);
  if (!within_depth(payload)) kept = kDeepPayload;
  else if (kept.is_object() && payload.is_object()) kept.get_ref<Json::object_t&>() = payload.get_ref<const Json::object_t&>();
  else kept = payload;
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
    // The handler's copy (the list may change) and its reply: the runner's call holds 2 references.
    std::pair<MessageHandler, Json> call{it->handler, Json()};
    if (!call.first) continue;
    if (runner_) runner_([&call, &payload] { call.second = call.first(payload); });
    else call.second = call.first(payload);
    if (want_reply && reply.is_null() && !call.second.is_null()) reply = std::move(call.second);
  }
  return reply;
}

std::size_t Bus::subscribers(std::string_view id) const {
  const auto found = subs_.find(id);
  return found == subs_.end() ? 0 : found->second.size();
}

void Bus::drop_level_subscriptions() {
  for (auto& [id, list] : subs_) std::erase_if(list, [](const Sub& s) { return s.life == Lifetime::Level; });
}

}  // namespace engine
