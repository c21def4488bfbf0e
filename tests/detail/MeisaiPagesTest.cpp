#include "DetailFixture.h"
