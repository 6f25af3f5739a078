// The kinds of advert the game asks for and how a request can fail.
#pragma once

#include <cstdint>

namespace gloop {

enum class AdWatchType : int32_t { Interstitial = 0, Rewarded = 1, Banner = 2 };

// The controller only ever reports NoAd.
enum class AdWatchError : int32_t { NoAd = 0, UserCancelled = 1 };

}  // namespace gloop
