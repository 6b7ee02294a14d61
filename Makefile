# Thin front over CMake: `make run` plays the game, `make test` runs every test (the browser
# build's among them), `make serve` plays it in a browser.
# Both first install what the machine lacks (scripts/install-deps).
PRESET ?= $(if $(CI),ci,default)

.PHONY: all deps configure build run test clean
all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) -DKUBRA_WEB_TESTS=ON >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	./build/$(PRESET)/kubra

test: build web
	ctest --preset $(PRESET)

clean:
	rm -rf build

# The browser build in build/web (emscripten), and a server for it on 127.0.0.1.
.PHONY: web serve
web: deps
	@cmake --preset web >/dev/null
	@cmake --build --preset web

serve: web
	@node scripts/serve-web.mjs build/web $(or $(PORT),8000)
