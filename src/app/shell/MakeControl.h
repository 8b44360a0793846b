#pragma once
#include "forms/Control.h"

namespace tavrine::app {

using forms::makeControl;

}  // namespace tavrine::app
