// The page-address builders live in core (the sign-in, the order import and the
// administration need them too); the shell keeps its names for them.
#pragma once
#include "core/page_urls.h"

namespace shell {
using core::LoginSubmitPageUrl;
using core::MenuSignInUrl;
using core::MenuSignInUrlOn;
using core::NameSource;
using core::OrderFlowPageUrl;
using core::queryValue;
} // namespace shell
