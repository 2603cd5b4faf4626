/*
 * Maps topic numbers to places in a project's array of remarks, and reads and writes the remarks
 * there. Topics and places do not run in step, so both accessors go through remark_index and stop
 * at its -1. Empty text is stored as an unset remark.
 */
#include "windows/invest/remark_topics.h"

#include "model/project_slot.h"

namespace {

constexpr int lastItemTopicWithRemark = 13;
constexpr int noRemarkTopic = 14;
constexpr int firstLaterItemTopic = 15;
constexpr int lastLaterItemTopic = 17;
constexpr int rootsGroup = 19;

// 0-based remark of a topic; -1 for none.
int remark_index(int topic) {
  if (topic == 0) topic = 1;
  if (topic == rootsGroup) topic = firstResultTopic;
  if (topic >= 1 && topic <= lastItemTopicWithRemark) return topic - 1;
  // Topic 14 has no place, so the later ones move up by one: 13 lands on 12 and 15 on 13.
  if (topic >= firstLaterItemTopic && topic <= lastLaterItemTopic) return topic - 2;
  if (topic >= firstResultTopic && topic <= lastTopic) return topic - 4;
  return -1;
}

}  // namespace

bool topic_is_listed(int topic) { return topic >= 1 && topic <= lastTopic && topic != noRemarkTopic && topic != rootsGroup; }

int result_topic(int group) { return group == 0 || group == rootsGroup ? firstResultTopic : group; }

const std::string* remark_of_topic(int topic, int slot) {
  const int i = remark_index(topic);
  if (i < 0) return nullptr;
  const auto& remark = slots[slot].data.remarks[static_cast<std::size_t>(i)];
  return remark ? &*remark : nullptr;
}

bool set_remark_of_topic(int topic, const std::string& text, int slot) {
  const int i = remark_index(topic);
  if (i < 0) return false;
  auto& remark = slots[slot].data.remarks[static_cast<std::size_t>(i)];
  // Compared before the store below overwrites the old text; clearing an unset remark is no
  // change.
  const bool changed = remark ? *remark != text : !text.empty();
  if (text.empty()) {
    remark.reset();
  } else {
    remark = text;
  }
  return changed;
}
