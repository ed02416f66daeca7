# Two entry points: `make run` plays the game, `make test` runs every test.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Where `make install` puts the game; DESTDIR stages it elsewhere (for packaging).
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: deps configure build run test bench assets clean install uninstall package

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# A window when a display is available; otherwise 60 s of virtual time headless,
# leaving screenshots and a report in out/.
run: build
	@if [ -n "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
		$(BUILD)/mirel; \
	else \
		mkdir -p out && $(BUILD)/mirel --headless --seconds 60 --data-dir out/data \
			--screenshot-every 5 out/shots --screenshot out/last.png --report out/report.json \
			&& echo "headless run done: see out/"; \
	fi

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $$(find $(BUILD)/bench -type f -name '*_bench' -perm -u+x | sort); do echo "== $$b"; $$b; done

# Regenerates the committed art, fonts and sounds (needs the generators' Debian packages).
assets:
	@bash assets/generate.sh

# What was installed is listed apart from CMake's own manifest (which leaves DESTDIR out), so
# that uninstall removes exactly what the last `make install` put there.
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@sed 's|^|$(DESTDIR)|' $(BUILD)/install_manifest.txt > $(BUILD)/installed-files.txt

uninstall:
	@bash scripts/uninstall.sh $(BUILD)/installed-files.txt

# A Debian package of the same files, under /usr: $(BUILD)/mirel_<version>_<arch>.deb.
package: build
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) out
