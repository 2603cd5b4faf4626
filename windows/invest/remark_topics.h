// The topics of the remarks: 1 to 18 the kinds of top-level input items,
// 20 to 27 the result groups. Remarks 1 to 24 hold topics 1 to 13, 15 to
// 17 and 20 to 27; topic 0 reads as 1 and 19 as 20; topics 14 and 18 have
// no remark (shown empty, nothing stored).
#pragma once

#include <string>

inline constexpr int firstResultTopic = 20;
inline constexpr int lastTopic = 27;

// Whether the topic can be chosen in the dialog (14 and 19 never are).
bool topic_is_listed(int topic);
// The topic of a result group: 19, and no group, read as 20.
int result_topic(int group);
// The topic's remark, or null.
const std::string* remark_of_topic(int topic, int slot);
// Stores text as the topic's remark (an empty text frees it); true when the
// stored text changed. A topic without a remark keeps nothing.
bool set_remark_of_topic(int topic, const std::string& text, int slot);
