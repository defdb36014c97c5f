#pragma once

#include "data/ItemFields.h"
