#include "data/DbError.h"

Q_LOGGING_CATEGORY(rlw6Data, "rlw6.data")
