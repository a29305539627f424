# The program's home is inside the run's folder WORK: photos, caches and any default store stay
# there (included by the run_*.cmake wrappers).
set(ENV{HOME} ${WORK}/home)
set(ENV{XDG_DATA_HOME} ${WORK}/home/.local/share)
set(ENV{XDG_CONFIG_HOME} ${WORK}/home/.config)
set(ENV{XDG_CACHE_HOME} ${WORK}/home/.cache)
set(ENV{XDG_PICTURES_DIR} ${WORK}/pictures)
